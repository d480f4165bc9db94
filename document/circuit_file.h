// The two file kinds, .ktc (a circuit document) and .mtc (a macro file): the 12-byte
// header with its version rule, and the body of each kind. The document and the
// command-line program both read and write files through these functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_addition.h"
#include "model/data_model.h"
#include "platform/object.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"

class CMacroSymbol;

constexpr uint32_t FILE_SIGNATURE = 0x0007F1A5;
constexpr uint32_t FILE_VERSION_MAJOR = 2;
constexpr uint32_t FILE_VERSION_MINOR = 1;
constexpr size_t FILE_HEADER_SIZE = 12;

// Shown (OK message box) for a file that does not start with the signature.
inline constexpr CResourceText kUnrecognisedFileMessage{IDS_FILE_NOT_RECOGNISED};  // "Archivo no reconocido"
// "El programa no lee este documento V2.1. Actualice su versión": the reader's own version.
std::string UnreadableVersionMessage();
// Shown for a file whose header this version reads but whose addition (the signals' names
// and probes, model/circuit_addition.h) a newer version wrote in a way it cannot read.
inline constexpr CResourceText kNewerAdditionMessage{IDS_FILE_NEWER_ADDITION};

// The two kinds' extensions and the patterns that list them in file dialogs.
inline constexpr const char* kCircuitExtension = ".ktc";
inline constexpr const char* kMacroExtension = ".mtc";
inline constexpr const char* kCircuitFilePattern = "*.ktc";
inline constexpr const char* kMacroFilePattern = "*.mtc";

// A name ending in exactly ".mtc" (case-sensitive) is a macro file.
bool IsMacroFileName(const std::string& path);

// What reading a file gave. Archive failures are not a status: they throw
// CArchiveException and leave nothing behind.
struct CCircuitFileContents {
  enum Status {
    statusRead,           // header accepted, body read
    statusEmptyFile,      // length 0: nothing read, no message
    statusNotRecognised,  // wrong signature: kUnrecognisedFileMessage
    statusNewerVersion,   // version above 2.1: UnreadableVersionMessage()
    statusNewerAddition,  // an addition this version cannot read: kNewerAdditionMessage
  };
  Status m_nStatus = statusEmptyFile;
  // As the header gives them (0 when the header was not read that far).
  uint32_t m_nVersionMajor = 0;
  uint32_t m_nVersionMinor = 0;
  // Always set: the circuit read, or an empty one. For a macro file it is the macro's
  // inner circuit, shared with m_pMacroSymbol.
  std::shared_ptr<CDataModel> m_pCircuit;
  // The macro of a macro file; null for a circuit document and for a null record.
  std::unique_ptr<CMacroSymbol> m_pMacroSymbol;
  // What a circuit document keeps about the circuit itself (its vectors file).
  CCircuitFileFields m_fields;

  CCircuitFileContents();
  ~CCircuitFileContents();
  CCircuitFileContents(CCircuitFileContents&&) noexcept;
  CCircuitFileContents& operator=(CCircuitFileContents&&) noexcept;
};

// Reads a whole file, as a macro file when bMacroFile, else as a circuit document.
// Throws CArchiveException when the body is damaged.
CCircuitFileContents ReadCircuitFile(const std::vector<uint8_t>& bytes, bool bMacroFile);
CCircuitFileContents ReadCircuitFile(const std::vector<uint8_t>& bytes, bool bMacroFile,
                                     const CClassRegistry& registry);

// The message a refused file shows (statusNotRecognised, statusNewerVersion,
// statusNewerAddition); empty for the others.
std::string RefusalMessage(CCircuitFileContents::Status nStatus);

// The bytes of a whole file: header, then the whole circuit body or the macro's one
// object record (a null record when there is no macro), then the addition when any of
// its symbols has a named signal or a probe.
std::vector<uint8_t> WriteCircuitDocument(const CDataModel& circuit, const CCircuitFileFields& fields = {});

// A circuit's vectors file as its file keeps it: relative to the circuit file's folder
// when it lies in it or below, else whole. Empty stays empty; without a circuit path the
// path is kept as it is.
std::string VectorsFileAsStored(const std::string& strVectorsFile, const std::string& strCircuitPath);
// And back: a relative path is taken from the circuit file's folder.
std::string VectorsFileAsRead(const std::string& strStored, const std::string& strCircuitPath);
// A circuit document holding only the selected symbols and the selected links between them.
std::vector<uint8_t> WriteSelectionDocument(const CDataModel& circuit);
std::vector<uint8_t> WriteMacroFile(const CMacroSymbol* pMacro);
