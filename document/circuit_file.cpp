/*
 * Turns a circuit or a macro into the bytes of a file and back, in memory; opening and saving the
 * file itself is left to the caller. Each writer stores the header, then one body, then the
 * addition, and ReadCircuitFile takes them in that same order from one archive, so a change to one
 * side needs the same change on the other. A refusal comes back as a status, which RefusalMessage
 * turns into text. The last two functions convert the vectors file's path between its stored and
 * its usable form.
 */
#include "document/circuit_file.h"

#include <filesystem>

#include "document/class_registry.h"
#include "model/circuit_addition.h"
#include "platform/archive.h"
#include "symbols/macro_symbol.h"

std::string UnreadableVersionMessage() {
  return FormatResourceString(IDS_FILE_NEWER_VERSION,
                              {std::to_string(FILE_VERSION_MAJOR) + "." + std::to_string(FILE_VERSION_MINOR)});
}

std::string RefusalMessage(CCircuitFileContents::Status nStatus) {
  switch (nStatus) {
    case CCircuitFileContents::statusNotRecognised: return kUnrecognisedFileMessage.c_str();
    case CCircuitFileContents::statusNewerVersion: return UnreadableVersionMessage();
    case CCircuitFileContents::statusNewerAddition: return kNewerAdditionMessage.c_str();
    case CCircuitFileContents::statusRead:
    case CCircuitFileContents::statusEmptyFile: break;
  }
  return {};
}

bool IsMacroFileName(const std::string& path) { return path.ends_with(kMacroExtension); }

// Defined here, where CMacroSymbol is a complete type: the header only declares it, and the
// unique_ptr member needs the full class to destroy it.
CCircuitFileContents::CCircuitFileContents() = default;
CCircuitFileContents::~CCircuitFileContents() = default;
CCircuitFileContents::CCircuitFileContents(CCircuitFileContents&&) noexcept = default;
CCircuitFileContents& CCircuitFileContents::operator=(CCircuitFileContents&&) noexcept = default;

namespace {

// Older files (0.x, 1.x, 2.0) are read as 2.1; only a newer one is refused.
bool IsNewerThanReader(uint32_t major, uint32_t minor) {
  // The minor number counts only when the majors are equal: with a reader at 2.1, 1.9 passes while
  // 2.2 and 3.0 are refused.
  return major > FILE_VERSION_MAJOR || (major == FILE_VERSION_MAJOR && minor > FILE_VERSION_MINOR);
}

void WriteHeader(CArchive& ar) { ar << FILE_SIGNATURE << FILE_VERSION_MAJOR << FILE_VERSION_MINOR; }

void ReadMacroBody(CArchive& ar, const std::vector<uint8_t>& bytes, CCircuitFileContents& contents) {
  // A null record is a file saved without a macro: no symbol, an empty circuit.
  if (bytes.size() >= FILE_HEADER_SIZE + 2 && bytes[FILE_HEADER_SIZE] == 0 && bytes[FILE_HEADER_SIZE + 1] == 0) {
    // The two zero bytes were only peeked at in the buffer; reading them here moves the archive on
    // to where the addition is looked for.
    uint16_t tag = 0;
    ar >> tag;
    return;
  }
  auto pMacro = ar.ReadOwnedObject<CMacroSymbol>(RUNTIME_CLASS(CMacroSymbol));
  if (!pMacro->m_pInnerModel) pMacro->m_pInnerModel = std::make_shared<CDataModel>();
  // The circuit is shared before the macro is moved away, since pMacro is null after the move.
  contents.m_pCircuit = pMacro->m_pInnerModel;
  contents.m_pMacroSymbol = std::move(pMacro);
}

// Starts from fresh contents, so the circuit, macro and fields already read are dropped and only
// the version numbers carry over.
CCircuitFileContents RefusedByAddition(CCircuitFileContents& read) {
  CCircuitFileContents refused;
  refused.m_nStatus = CCircuitFileContents::statusNewerAddition;
  refused.m_nVersionMajor = read.m_nVersionMajor;
  refused.m_nVersionMinor = read.m_nVersionMinor;
  refused.m_pCircuit = std::make_shared<CDataModel>();
  return refused;
}

}  // namespace

CCircuitFileContents ReadCircuitFile(const std::vector<uint8_t>& bytes, bool bMacroFile) {
  return ReadCircuitFile(bytes, bMacroFile, KestruneClasses());
}

CCircuitFileContents ReadCircuitFile(const std::vector<uint8_t>& bytes, bool bMacroFile,
                                     const CClassRegistry& registry) {
  CCircuitFileContents contents;
  contents.m_pCircuit = std::make_shared<CDataModel>();
  if (bytes.empty()) return contents;

  // Declared after the contents, the archive is destroyed first: on a failure it releases
  // what it still holds while the partly read circuit is intact.
  CArchive ar(CArchive::load, registry, bytes);
  uint32_t signature = 0;
  ar >> signature;
  if (signature != FILE_SIGNATURE) {
    contents.m_nStatus = CCircuitFileContents::statusNotRecognised;
    return contents;
  }
  ar >> contents.m_nVersionMajor >> contents.m_nVersionMinor;
  if (IsNewerThanReader(contents.m_nVersionMajor, contents.m_nVersionMinor)) {
    contents.m_nStatus = CCircuitFileContents::statusNewerVersion;
    return contents;
  }
  if (bMacroFile) {
    ReadMacroBody(ar, bytes, contents);
  } else {
    contents.m_pCircuit->Serialize(ar);
  }
  // A macro file passes null because it keeps no circuit fields.
  if (LoadCircuitAddition(ar, bMacroFile ? nullptr : &contents.m_fields) == CircuitAdditionStatus::newer) {
    // Nothing of it is taken: the document stays empty, as for a newer header.
    return RefusedByAddition(contents);
  }
  contents.m_nStatus = CCircuitFileContents::statusRead;
  return contents;
}

std::vector<uint8_t> WriteCircuitDocument(const CDataModel& circuit, const CCircuitFileFields& fields) {
  CArchive ar(CArchive::store, KestruneClasses());
  WriteHeader(ar);
  circuit.Store(ar);
  StoreCircuitAddition(ar, fields);
  return ar.Buffer();
}

// No fields are passed on, so the selection does not carry the circuit's vectors file.
std::vector<uint8_t> WriteSelectionDocument(const CDataModel& circuit) {
  CArchive ar(CArchive::store, KestruneClasses());
  WriteHeader(ar);
  circuit.StoreSelection(ar);
  StoreCircuitAddition(ar);
  return ar.Buffer();
}

std::vector<uint8_t> WriteMacroFile(const CMacroSymbol* pMacro) {
  CArchive ar(CArchive::store, KestruneClasses());
  WriteHeader(ar);
  // A null pMacro gives the null record that ReadMacroBody recognises.
  ar.WriteObject(pMacro);
  StoreCircuitAddition(ar);
  return ar.Buffer();
}

std::string VectorsFileAsStored(const std::string& strVectorsFile, const std::string& strCircuitPath) {
  namespace fs = std::filesystem;
  if (strVectorsFile.empty() || strCircuitPath.empty()) return strVectorsFile;
  const fs::path folder = fs::path(strCircuitPath).parent_path().lexically_normal();
  // Works on the path text alone, without touching the disk. For /a/b/c.ktc, /a/b/v/x.txt becomes
  // v/x.txt, while /a/d/x.txt gives ../d/x.txt and is kept whole. The result is empty when one
  // path is absolute and the other relative, and then too the path is kept.
  const fs::path relative = fs::path(strVectorsFile).lexically_normal().lexically_relative(folder);
  if (relative.empty() || *relative.begin() == "..") return strVectorsFile;
  return relative.generic_string();
}

std::string VectorsFileAsRead(const std::string& strStored, const std::string& strCircuitPath) {
  namespace fs = std::filesystem;
  if (strStored.empty() || fs::path(strStored).is_absolute() || strCircuitPath.empty()) return strStored;
  // With /a/b/c.ktc, a stored v/x.txt becomes /a/b/v/x.txt.
  return (fs::path(strCircuitPath).parent_path() / strStored).lexically_normal().generic_string();
}
