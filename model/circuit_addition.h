// The versioned addition that follows a stream's body (a circuit file, a macro file, a
// copy of the selection or of a macro, a symbol's state in the undo history): what the
// body's own records have no room for. A stream whose symbols keep nothing extra has
// no addition at all, so its bytes are exactly the body's; readers that stop after the
// body (earlier versions) never see it.
//
// Layout, after the body:
//   uint32  kCircuitAdditionSignature ("KTC+")
//   uint16  the oldest reader version that can read it (a newer one is refused)
//   uint16  the version that wrote it
//   int32   the number of sections, then each section:
//     uint16  its id (CircuitAdditionSection)
//     uint32  its length in bytes, then its body
// A section this reader does not know is passed over by its length; a known one must
// fill its length exactly. Bytes after the body that do not start with the signature
// are left alone, as every earlier reader leaves them.
//
// Section 1, the signals' marks (model/signal_mark.h):
//   int32 count, then each: the symbol (a back-reference to its record in the body),
//   int32 output, uint8 flags (1 probe, 2 hidden), int32 row, counted string name.
// Section 2, the circuit's test vectors file: a counted string, the path as the user
//   chose it, relative to the circuit's folder when the file lies in it or below.
#pragma once

#include <cstdint>
#include <string>

class CArchive;
class CLogicSymbol;

constexpr uint32_t kCircuitAdditionSignature = 0x2B43544B;  // "KTC+" in file order
// Raised only for a change that an older reader must not read past (it refuses the file
// with a message that says so); a new section that may be lost is not such a change.
constexpr uint16_t kCircuitAdditionVersion = 1;

enum CircuitAdditionSection : uint16_t {
  SECTION_SIGNALS = 1,
  SECTION_VECTORS_FILE = 2,
};

// What a whole circuit's file keeps about the circuit itself, beside its symbols' marks.
struct CCircuitFileFields {
  std::string strVectorsFile;  // empty: none
  bool operator==(const CCircuitFileFields&) const = default;
};

// Writes the addition for every symbol the archive has written so far, and the circuit's
// own fields, after its body. Nothing when none of them keeps anything.
void StoreCircuitAddition(CArchive& ar, const CCircuitFileFields& fields = {});

// A symbol written on its own (its body without a record, as the undo history keeps a
// symbol's state) is no object of its stream: its own marks go in a block of their own
// right after its body, in the signals' section's form without the references.
void StoreOwnSignalMarks(CArchive& ar, const CLogicSymbol& symbol);
void LoadOwnSignalMarks(CArchive& ar, CLogicSymbol& symbol);

enum class CircuitAdditionStatus {
  absent,  // the body ends the stream (or what follows is no addition)
  read,
  newer,  // written for readers newer than this one: refused, nothing taken
};
// Reads the addition that may follow a body just read, giving the marks to the symbols
// that body read. A damaged addition throws the archive's failure.
// The circuit's own fields go to pFields when given (else they are passed over).
CircuitAdditionStatus LoadCircuitAddition(CArchive& ar, CCircuitFileFields* pFields = nullptr);
