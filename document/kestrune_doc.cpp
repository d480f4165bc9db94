#include "document/kestrune_doc.h"

#include "document/circuit_file.h"
#include "document/class_registry.h"
#include "document/kestrune_doc_template.h"
#include "platform/archive.h"
#include "symbols/macro_symbol.h"

const char* const kFailedToOpenDocument = "No se puede abrir el documento.";

CKestruneDoc::CKestruneDoc() = default;

// The circuit and the macro symbol may share one circuit object: the shared holders
// release it once, whichever goes last.
CKestruneDoc::~CKestruneDoc() = default;

bool CKestruneDoc::MacroSymbolWrapsCircuit() const {
  return m_pMacroSymbol != nullptr && m_pDataModel != nullptr && m_pMacroSymbol->m_pInnerModel == m_pDataModel;
}

void CKestruneDoc::DeleteContents() {
  if (m_pDataModel == nullptr) return;
  // A macro made from this drawing still joins its pins to the drawing's contactors;
  // those joins go before the contactors do.
  if (MacroSymbolWrapsCircuit())
    for (const auto& pSymbol : m_pDataModel->m_symbols) m_pMacroSymbol->DropInterfaceLinksOf(*pSymbol);
  m_pDataModel->DeleteAllSymbols();
}

bool CKestruneDoc::BaseNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(false);
  return true;
}

bool CKestruneDoc::OnNewDocument() {
  if (!BaseNewDocument()) return false;
  m_pDataModel = std::make_shared<CDataModel>();
  return true;
}

// A file that cannot be read leaves the document untouched, macro mode included: the
// extension decides the kind only of a file that is actually read.
bool CKestruneDoc::OnOpenDocument(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes =
      m_pShell != nullptr ? m_pShell->ReadFile(path) : std::nullopt;
  if (!bytes) {
    ReportOpenFailure();
    return false;
  }
  SetMacroModeFromExtension(path);
  if (!LoadDocument(*bytes)) return false;
  CopyMacroFields();
  return true;
}

// The platform's open step once the file is read. The document stays marked changed
// until the reading succeeds, so that a caller can tell that the old drawing is gone.
bool CKestruneDoc::LoadDocument(const std::vector<uint8_t>& bytes) {
  EnsureCircuit();
  DeleteContents();
  SetModifiedFlag(true);
  if (!bytes.empty() && !ReadDocumentOrClear(bytes)) return false;
  SetModifiedFlag(false);
  return true;
}

bool CKestruneDoc::ReadDocumentOrClear(const std::vector<uint8_t>& bytes) {
  try {
    ReadDocument(bytes);
    return true;
  } catch (const CArchiveException&) {
    DeleteContents();
    ReportOpenFailure();
    return false;
  }
}

void CKestruneDoc::SetMacroModeFromExtension(const std::string& path) {
  m_bMacroMode = IsMacroFileName(path) ? TRUE : FALSE;
}

// The very first open, from the command line, comes before any New.
void CKestruneDoc::EnsureCircuit() {
  if (m_pDataModel == nullptr) m_pDataModel = std::make_shared<CDataModel>();
}

void CKestruneDoc::CopyMacroFields() {
  if (!m_bMacroMode || m_pMacroSymbol == nullptr) return;
  m_strMacroName = m_pMacroSymbol->m_strName;
  m_strMacroDescription = m_pMacroSymbol->m_strDescription;
  m_rcMacroFrame = m_pMacroSymbol->m_rcFrame;
}

void CKestruneDoc::MessageBox(const std::string& text) {
  if (m_pShell != nullptr) m_pShell->MessageBox(text);
}

void CKestruneDoc::ReportOpenFailure() { MessageBox(kFailedToOpenDocument); }

void CKestruneDoc::ReadDocument(const std::vector<uint8_t>& bytes) {
  CCircuitFileContents contents = ReadCircuitFile(bytes, m_bMacroMode != FALSE, KestruneClasses());
  switch (contents.m_nStatus) {
    case CCircuitFileContents::statusNotRecognised:
      MessageBox(kUnrecognisedFileMessage);
      m_bMacroMode = FALSE;
      return;
    case CCircuitFileContents::statusNewerVersion:
      MessageBox(UnreadableVersionMessage());
      return;
    case CCircuitFileContents::statusEmptyFile:
      return;
    case CCircuitFileContents::statusRead:
      break;
  }
  if (m_bMacroMode)
    TakeMacroSymbol(contents);
  else
    TakeCircuitBody(contents);
}

// The macro read replaces the document's; its inner circuit becomes the drawing. A
// null record leaves the document without a macro and with its emptied circuit.
void CKestruneDoc::TakeMacroSymbol(CCircuitFileContents& contents) {
  m_pMacroSymbol = std::move(contents.m_pMacroSymbol);
  if (m_pMacroSymbol != nullptr && m_pMacroSymbol->m_pInnerModel != nullptr)
    m_pDataModel = m_pMacroSymbol->m_pInnerModel;
}

// The symbols and links read go into the document's own (empty) circuit object, which
// a macro made from the drawing may still hold.
void CKestruneDoc::TakeCircuitBody(CCircuitFileContents& contents) {
  CDataModel& read = *contents.m_pCircuit;
  m_pDataModel->m_bSelectionOnly = FALSE;
  for (auto& pSymbol : read.m_symbols) m_pDataModel->m_symbols.push_back(std::move(pSymbol));
  for (auto& pLink : read.m_links) m_pDataModel->m_links.push_back(std::move(pLink));
  read.m_symbols.clear();
  read.m_links.clear();
}
