/*
 * Writes and reads an optional block of circuit data: a signature, two version numbers, a section
 * count, then sections made of an id, a length and a body. One section holds the signal marks of
 * the symbols, the other the path of the vectors file. Storing must follow the writing of the
 * symbols, since it looks for marked ones among the objects the archive has already written.
 * Loading checks what it reads and throws CArchiveException on bad data. StoreOwnSignalMarks and
 * LoadOwnSignalMarks handle one symbol's marks without that framing.
 */
#include "model/circuit_addition.h"

#include <map>
#include <vector>

#include "model/circuit_signals.h"
#include "model/logic_symbol.h"
#include "platform/archive.h"

namespace {

constexpr uint8_t kFlagProbe = 1;
constexpr uint8_t kFlagHidden = 2;
constexpr uint8_t kKnownFlags = kFlagProbe | kFlagHidden;

[[noreturn]] void Damaged() { throw CArchiveException(CArchiveException::badFormat); }

// A section's body is written to an archive of its own, which names no object: the
// references to the body's symbols must be written by the stream's archive itself.
// So sections are written in place and their length filled in afterwards.
class CSectionWriter {
 public:
  CSectionWriter(CArchive& ar, uint16_t nId) : m_ar(ar) {
    m_ar << nId;
    m_nLengthAt = m_ar.Buffer().size();
    // Holds the place of the length until Finish patches it; a section left without Finish would
    // claim to be empty.
    m_ar << uint32_t{0};
  }
  void Finish() {
    // Counts the body alone: with the length field at offset 10 and the buffer now 30 bytes long,
    // the length is 30 - 10 - 4 = 16.
    const size_t nLength = m_ar.Buffer().size() - m_nLengthAt - sizeof(uint32_t);
    m_ar.Patch(m_nLengthAt, static_cast<uint32_t>(nLength));
  }

 private:
  CArchive& m_ar;
  size_t m_nLengthAt = 0;
};

void StoreMark(CArchive& ar, const CSignalMark& mark) {
  ar << mark.m_nOutput;
  ar << static_cast<uint8_t>((mark.m_bProbe ? kFlagProbe : 0) | (mark.m_bHidden ? kFlagHidden : 0));
  ar << mark.m_nRow;
  ar.WriteString(mark.m_strName);
}

CSignalMark LoadMark(CArchive& ar) {
  CSignalMark mark;
  uint8_t nFlags = 0;
  ar >> mark.m_nOutput >> nFlags >> mark.m_nRow;
  // Bits other than 1 and 2 are refused, not dropped: a flags byte of 3 is a hidden probe, while 4
  // counts as damage.
  if ((nFlags & ~kKnownFlags) != 0) Damaged();
  mark.m_bProbe = (nFlags & kFlagProbe) != 0;
  mark.m_bHidden = (nFlags & kFlagHidden) != 0;
  mark.m_strName = ar.ReadString();
  return mark;
}

std::vector<const CLogicSymbol*> SymbolsWithMarks(const CArchive& ar) {
  const auto bMarked = [](const CObject& object) {
    const auto* pSymbol = dynamic_cast<const CLogicSymbol*>(&object);
    return pSymbol != nullptr && !pSymbol->GetSignalMarks().empty();
  };
  std::vector<const CLogicSymbol*> symbols;
  // The filter lets through only objects that are CLogicSymbol, which is what makes the
  // static_cast valid.
  for (const CObject* pObject : ar.WrittenObjects(bMarked))
    symbols.push_back(static_cast<const CLogicSymbol*>(pObject));
  return symbols;
}

void StoreSignals(CArchive& ar, const std::vector<const CLogicSymbol*>& symbols) {
  // Counts marks, not symbols: a symbol with three marks is written as three pairs of symbol and
  // mark, and LoadSignals groups them again.
  int32_t nCount = 0;
  for (const CLogicSymbol* pSymbol : symbols) nCount += static_cast<int32_t>(pSymbol->GetSignalMarks().size());
  ar << nCount;
  for (const CLogicSymbol* pSymbol : symbols) {
    for (const CSignalMark& mark : pSymbol->GetSignalMarks()) {
      ar.WriteObject(pSymbol);
      StoreMark(ar, mark);
    }
  }
}

// A mark must name a signal the symbol has: its own (at the output it has it) or a probe
// on one of its outputs, each once; a name is empty or valid.
void CheckMark(const CLogicSymbol& symbol, const CSignalMark& mark, const SignalMarkList& earlier) {
  if (mark.m_bProbe) {
    if (mark.m_nOutput < 0 || static_cast<size_t>(mark.m_nOutput) >= symbol.Outputs().size()) Damaged();
  } else {
    std::string strPrefix;
    int nOwnOutput = 0;
    std::vector<const CLogicContact*> contacts;
    // A symbol without a signal of its own can carry only probes, and an own mark must name the
    // very output SymbolOwnSignal reports.
    if (!SymbolOwnSignal(symbol, strPrefix, nOwnOutput, contacts) || mark.m_nOutput != nOwnOutput) Damaged();
  }
  // -1 is the lowest row accepted.
  if (mark.m_nRow < -1) Damaged();
  if (!mark.m_strName.empty() && !IsValidSignalName(mark.m_strName)) Damaged();
  for (const CSignalMark& other : earlier)
    if (other.SameSignal(mark)) Damaged();
}

void LoadSignals(CArchive& ar) {
  int32_t nCount = 0;
  ar >> nCount;
  if (nCount < 0) Damaged();
  std::map<CLogicSymbol*, SignalMarkList> marksOf;
  // The map is sorted by pointer, so this list keeps the symbols in the order the file first names
  // them.
  std::vector<CLogicSymbol*> order;
  for (int32_t i = 0; i < nCount; ++i) {
    auto* pSymbol = static_cast<CLogicSymbol*>(ar.ReadReference(RUNTIME_CLASS(CLogicSymbol)));
    CSignalMark mark = LoadMark(ar);
    auto [it, bNew] = marksOf.try_emplace(pSymbol);
    if (bNew) order.push_back(pSymbol);
    CheckMark(*pSymbol, mark, it->second);
    it->second.push_back(std::move(mark));
  }
  // Given only once the whole section is known to be sound.
  for (CLogicSymbol* pSymbol : order) pSymbol->SetSignalMarks(std::move(marksOf[pSymbol]));
}

}  // namespace

void StoreOwnSignalMarks(CArchive& ar, const CLogicSymbol& symbol) {
  ar << static_cast<int32_t>(symbol.GetSignalMarks().size());
  for (const CSignalMark& mark : symbol.GetSignalMarks()) StoreMark(ar, mark);
}

void LoadOwnSignalMarks(CArchive& ar, CLogicSymbol& symbol) {
  int32_t nCount = 0;
  ar >> nCount;
  if (nCount < 0) Damaged();
  // Gathered apart from the symbol, so that a damaged mark throws before the symbol's present
  // marks are replaced.
  SignalMarkList marks;
  for (int32_t i = 0; i < nCount; ++i) {
    CSignalMark mark = LoadMark(ar);
    CheckMark(symbol, mark, marks);
    marks.push_back(std::move(mark));
  }
  symbol.SetSignalMarks(std::move(marks));
}

void StoreCircuitAddition(CArchive& ar, const CCircuitFileFields& fields) {
  const std::vector<const CLogicSymbol*> symbols = SymbolsWithMarks(ar);
  const bool bVectorsFile = !fields.strVectorsFile.empty();
  // With nothing to store no byte is written, and the loader reports such a stream as absent.
  if (symbols.empty() && !bVectorsFile) return;
  // The first version is the one a reader needs, the second the one that wrote the block.
  ar << kCircuitAdditionSignature << kCircuitAdditionVersion << kCircuitAdditionVersion;
  // Must equal the number of sections written below, as the loader reads exactly that many.
  ar << static_cast<int32_t>((symbols.empty() ? 0 : 1) + (bVectorsFile ? 1 : 0));
  if (!symbols.empty()) {
    CSectionWriter section(ar, SECTION_SIGNALS);
    StoreSignals(ar, symbols);
    section.Finish();
  }
  if (bVectorsFile) {
    CSectionWriter section(ar, SECTION_VECTORS_FILE);
    ar.WriteString(fields.strVectorsFile);
    section.Finish();
  }
}

CircuitAdditionStatus LoadCircuitAddition(CArchive& ar, CCircuitFileFields* pFields) {
  // Only peeks, so that when the block is absent the archive stays where it was for whatever
  // follows.
  if (ar.Remaining() < sizeof(uint32_t) || ar.PeekUint32() != kCircuitAdditionSignature)
    return CircuitAdditionStatus::absent;
  uint32_t nSignature = 0;
  uint16_t nNeeded = 0, nWritten = 0;
  ar >> nSignature >> nNeeded >> nWritten;
  // Only the needed version decides. A later writer that still names a version known here is read,
  // and its unknown sections are skipped by length.
  if (nNeeded > kCircuitAdditionVersion) return CircuitAdditionStatus::newer;
  int32_t nSections = 0;
  ar >> nSections;
  if (nSections < 0) Damaged();
  for (int32_t i = 0; i < nSections; ++i) {
    uint16_t nId = 0;
    uint32_t nLength = 0;
    ar >> nId >> nLength;
    if (nLength > ar.Remaining()) throw CArchiveException(CArchiveException::endOfFile);
    const size_t nEnd = ar.Position() + nLength;
    switch (nId) {
      case SECTION_SIGNALS: LoadSignals(ar); break;
      case SECTION_VECTORS_FILE: {
        std::string strPath = ar.ReadString();
        // The path is read even when the caller wants no fields, because the position must still
        // reach the section's end.
        if (pFields != nullptr) pFields->strVectorsFile = std::move(strPath);
        break;
      }
      default: ar.Skip(nLength); break;  // a newer writer's section that may be lost
    }
    // A known section must use up exactly its stated length; otherwise the next id would be read
    // from the wrong place.
    if (ar.Position() != nEnd) Damaged();
  }
  return CircuitAdditionStatus::read;
}
