#include "document/kestrune_doc.h"

#include <algorithm>
#include <filesystem>

#include "document/circuit_file.h"
#include "document/class_registry.h"
#include "document/kestrune_doc_template.h"
#include "document/open_failure.h"
#include "platform/archive.h"
#include "platform/status_messages.h"
#include "resources/ids.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"
#include "symbols/macro_symbol.h"

namespace {

// A file name's part may hold at most 255 bytes; the extension takes four of them.
constexpr size_t kMaxBaseNameBytes = 255 - 4;
// The title that names an untitled document is cut to this length.
constexpr size_t kMaxTitleChars = 256;

bool IsForbiddenInFileName(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
         c == '>' || c == '|';
}

// Cut at most to nMax bytes without splitting a UTF-8 character.
std::string CutUtf8(const std::string& text, size_t nMax) {
  if (text.size() <= nMax) return text;
  size_t n = nMax;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

}  // namespace

std::string SafeFileBaseName(const std::string& name) {
  std::string safe = name;
  for (char& c : safe)
    if (IsForbiddenInFileName(static_cast<unsigned char>(c))) c = '_';
  // "." and ".." must not become folders, and a leading dot would hide the file.
  const auto bEdge = [](char c) { return c == ' ' || c == '.'; };
  const auto first = std::find_if_not(safe.begin(), safe.end(), bEdge);
  const auto last = std::find_if_not(safe.rbegin(), safe.rend(), bEdge).base();
  if (first >= last) return {};
  return CutUtf8(std::string(first, last), kMaxBaseNameBytes);
}

CKestruneDoc::CKestruneDoc() {
  m_circuitListeners.push_back(&m_circuitWatch);
  m_circuitListeners.push_back(&m_undoHistory);
}

bool CKestruneDoc::Undo() {
  if (m_pDataModel == nullptr || !m_undoHistory.Undo(*m_pDataModel)) return false;
  SetModifiedFlag(!m_undoHistory.IsAtSavedState());
  return true;
}

bool CKestruneDoc::Redo() {
  if (m_pDataModel == nullptr || !m_undoHistory.Redo(*m_pDataModel)) return false;
  SetModifiedFlag(!m_undoHistory.IsAtSavedState());
  return true;
}

// The circuit and the macro symbol may share one circuit object: the shared holders
// release it once, whichever goes last. It may outlive the document: nobody listens then.
CKestruneDoc::~CKestruneDoc() {
  if (m_pDataModel != nullptr)
    for (CCircuitListener* pListener : m_circuitListeners) m_pDataModel->RemoveListener(pListener);
}

void CKestruneDoc::SetCircuit(std::shared_ptr<CDataModel> pCircuit) {
  if (pCircuit == m_pDataModel) return;
  if (m_pDataModel != nullptr) {
    const std::vector<CCircuitListener*> listeners = m_circuitListeners;
    for (CCircuitListener* pListener : listeners) pListener->OnCircuitReplacing(*m_pDataModel);
    for (CCircuitListener* pListener : listeners) m_pDataModel->RemoveListener(pListener);
  }
  m_pDataModel = std::move(pCircuit);
  if (m_pDataModel != nullptr)
    for (CCircuitListener* pListener : m_circuitListeners) m_pDataModel->AddListener(pListener);
}

void CKestruneDoc::AddCircuitListener(CCircuitListener* pListener) {
  if (pListener == nullptr ||
      std::find(m_circuitListeners.begin(), m_circuitListeners.end(), pListener) != m_circuitListeners.end())
    return;
  m_circuitListeners.push_back(pListener);
  if (m_pDataModel != nullptr) m_pDataModel->AddListener(pListener);
}

void CKestruneDoc::RemoveCircuitListener(CCircuitListener* pListener) {
  std::erase(m_circuitListeners, pListener);
  if (m_pDataModel != nullptr) m_pDataModel->RemoveListener(pListener);
}

bool CKestruneDoc::MacroSymbolWrapsCircuit() const {
  return m_pMacroSymbol != nullptr && m_pDataModel != nullptr && m_pMacroSymbol->m_pInnerModel == m_pDataModel;
}

// A macro made from this drawing joins its pins to the drawing's contactors: those joins
// go before the contactor does, so that none is ever followed to a dead contact.
// Neither is recorded by the undo history: once such a contactor is gone, nothing before
// can be undone.
void CKestruneDoc::CCircuitWatch::OnSymbolRemoving(CLogicSymbol& symbol, size_t /*nIndex*/) {
  bool bForgotten = false;
  if (m_doc.m_pMacroSymbol) {
    const size_t nPins = m_doc.m_pMacroSymbol->m_interfaceLinks.size();
    m_doc.m_pMacroSymbol->DropInterfaceLinksOf(symbol);
    bForgotten = m_doc.m_pMacroSymbol->m_interfaceLinks.size() != nPins;
  }
  bForgotten |= std::erase_if(m_doc.m_movedContactors,
                              [&symbol](const CMovedContactor& moved) { return moved.pContactor == &symbol; }) != 0;
  if (bForgotten) m_doc.m_undoHistory.ForgetPastAfterThisStep();
}

void CKestruneDoc::CCircuitWatch::OnCircuitReplacing(CDataModel& circuit) {
  if (m_doc.m_pMacroSymbol && m_doc.m_pMacroSymbol->m_pInnerModel.get() == &circuit)
    m_doc.m_pMacroSymbol->m_interfaceLinks.clear();
  m_doc.m_movedContactors.clear();
}

void CKestruneDoc::DeleteContents() {
  if (m_pDataModel != nullptr) m_pDataModel->DeleteAllSymbols();
}

bool CKestruneDoc::BaseNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(false);
  return true;
}

// The new drawing is a circuit: macro mode ends with the old drawing, whose contactors
// have gone with it. The macro keeps the emptied circuit of before, its pins unjoined
// from the contactors that went with it.
bool CKestruneDoc::OnNewDocument() {
  if (!BaseNewDocument()) return false;
  SetCircuit(std::make_shared<CDataModel>());
  m_bMacroMode = FALSE;
  m_movedContactors.clear();
  m_strRefusedPath.clear();
  m_strVectorsFile.clear();
  m_undoHistory.Clear();
  m_undoHistory.MarkSaved();
  return true;
}

// Nothing of the document changes before the whole file has been read and checked: a
// file that cannot be read or is damaged leaves the drawing, macro mode, the modified
// flag and the undo history as they were.
bool CKestruneDoc::OnOpenDocument(const std::string& path) {
  std::optional<COpenedFile> file = ReadFileToOpen(path);
  if (!file) return false;
  TakeOpenedFile(*file);
  return true;
}

std::optional<COpenedFile> CKestruneDoc::ReadFileToOpen(const std::string& path) {
  const std::optional<std::vector<uint8_t>> bytes = m_pShell != nullptr ? m_pShell->ReadFile(path) : std::nullopt;
  if (!bytes) {
    ReportUnreadableFile(path);
    return std::nullopt;
  }
  COpenedFile file;
  file.m_strPath = path;
  file.m_bMacroMode = IsMacroFileName(path) ? TRUE : FALSE;
  try {
    file.m_contents = ReadCircuitFile(*bytes, file.m_bMacroMode != FALSE, KestruneClasses());
  } catch (const CArchiveException& e) {
    ReportOpenFailure(path, ArchiveFailureCause(e.m_cause));
    return std::nullopt;
  }
  return file;
}

// A refused header still opens: the drawing is empty under that file's name, and Save
// never writes over that file without the save dialog.
void CKestruneDoc::TakeOpenedFile(COpenedFile& file) {
  m_bMacroMode = file.m_bMacroMode;
  m_bHeaderRefused = false;
  m_strRefusedPath.clear();
  EnsureCircuit();
  DeleteContents();
  CCircuitFileContents& contents = file.m_contents;
  m_strVectorsFile = VectorsFileAsRead(contents.m_fields.strVectorsFile, file.m_strPath);
  switch (contents.m_nStatus) {
    case CCircuitFileContents::statusNotRecognised:
      MessageBox(kUnrecognisedFileMessage.c_str());
      m_bMacroMode = FALSE;
      m_bHeaderRefused = true;
      break;
    case CCircuitFileContents::statusNewerVersion:
    case CCircuitFileContents::statusNewerAddition:
      MessageBox(RefusalMessage(contents.m_nStatus));
      m_bHeaderRefused = true;
      break;
    case CCircuitFileContents::statusEmptyFile: break;
    case CCircuitFileContents::statusRead:
      if (m_bMacroMode)
        TakeMacroSymbol(contents);
      else
        TakeCircuitBody(contents);
      break;
  }
  if (m_bHeaderRefused) m_strRefusedPath = file.m_strPath;
  CopyMacroFields();
  m_undoHistory.Clear();
  m_undoHistory.MarkSaved();
  SetModifiedFlag(false);
}

// The very first open, from the command line, comes before any New.
void CKestruneDoc::EnsureCircuit() {
  if (m_pDataModel == nullptr) SetCircuit(std::make_shared<CDataModel>());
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

void CKestruneDoc::ReportOpenFailure(const std::string& path, const std::string& cause) {
  MessageBox(OpenFailureMessage(path, cause));
}

void CKestruneDoc::ReportUnreadableFile(const std::string& path) {
  const bool bExists = m_pShell != nullptr && m_pShell->FileExists(path);
  ReportOpenFailure(path, bExists ? FileUnreadableCause() : FileMissingCause());
}

// The macro read replaces the document's; its inner circuit becomes the drawing. A
// null record leaves the document without a macro and with its emptied circuit.
void CKestruneDoc::TakeMacroSymbol(CCircuitFileContents& contents) { TakeMacro(std::move(contents.m_pMacroSymbol)); }

// A macro that already wraps the drawing keeps it: replacing the circuit by itself would
// unjoin the macro's pins. Contactors that making an earlier macro moved stay where they
// are: leaving this macro's mode returns nothing.
void CKestruneDoc::TakeMacro(std::unique_ptr<CMacroSymbol> pMacro) {
  m_pMacroSymbol = std::move(pMacro);
  if (m_pMacroSymbol != nullptr && m_pMacroSymbol->m_pInnerModel != nullptr &&
      m_pMacroSymbol->m_pInnerModel != m_pDataModel)
    SetCircuit(m_pMacroSymbol->m_pInnerModel);
  m_bMacroMode = TRUE;
  m_movedContactors.clear();
  CopyMacroFields();
  m_undoHistory.Clear();
}

// The symbols and links read go into the document's own (empty) circuit object, which
// a macro made from the drawing may still hold.
void CKestruneDoc::TakeCircuitBody(CCircuitFileContents& contents) { m_pDataModel->TakeContents(*contents.m_pCircuit); }

// ---------------------------------------------------------------------------
// Saving

bool CKestruneDoc::OnCommand(UINT nID) {
  switch (nID) {
    case ID_FILE_SAVE: DoFileSave(); return true;
    case ID_FILE_SAVE_AS: DoSave(std::string(), true); return true;
    default: return false;
  }
}

bool CKestruneDoc::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  // The status bar's pane shows "MACRO" while the mode is on.
  if (pCmdUI->m_nID == ID_INDICATOR_MACRO) {
    pCmdUI->Enable(m_bMacroMode != FALSE);
    return true;
  }
  if (pCmdUI->m_nID != ID_FILE_SAVE && pCmdUI->m_nID != ID_FILE_SAVE_AS) return false;
  pCmdUI->Enable(true);
  return true;
}

// A file whose header was refused may hold a newer program's work: it is replaced only
// after the save dialog's prompt, never by a plain Save.
bool CKestruneDoc::DoFileSave() {
  const bool bFileExists = !m_strPathName.empty() && m_pShell != nullptr && m_pShell->FileExists(m_strPathName);
  const bool bWritable = bFileExists && m_strPathName != m_strRefusedPath;
  return DoSave(bWritable ? m_strPathName : std::string(), true);
}

// A macro file is written under its macro's name: that is the name proposed.
std::string CKestruneDoc::ProposedSaveName(bool bReplace) const {
  if (!bReplace) return m_strPathName;
  std::string name = m_strPathName;
  if (name.empty()) {
    name = CutUtf8(m_strTitle.substr(0, m_strTitle.find_first_of(":/\\")), kMaxTitleChars);
    name += WritesMacroFile() ? kMacroExtension : kCircuitExtension;
  }
  return WritesMacroFile() ? GetSavedFileName(name) : name;
}

bool CKestruneDoc::DoSave(const std::string& path, bool bReplace) {
  if (m_pShell == nullptr) return false;
  std::string newName = path;
  if (newName.empty()) {
    const std::string strFilterExt = WritesMacroFile() ? kMacroExtension : kCircuitExtension;
    std::string strFilterName = "Kestrune Files (*.ktc  | *.mtc)";
    if (m_pDocTemplate != nullptr) {
      // Open's dialog follows the kind of the last save through the dialog.
      m_pDocTemplate->m_strFilterExt = strFilterExt;
      m_pDocTemplate->GetDocString(strFilterName, CKestruneDocTemplate::filterName);
    }
    const std::optional<std::string> chosen =
        m_pShell->GetSaveFileName(ProposedSaveName(bReplace), strFilterName, "*" + strFilterExt, strFilterExt);
    if (!chosen || chosen->empty()) return false;
    newName = *chosen;
  }
  m_pShell->BeginWaitCursor();
  // A macro file is named after its macro, and the extension follows the kind written:
  // the name written may differ from the one chosen.
  const std::string written = GetSavedFileName(newName);
  // A failed save leaves nothing to delete: the file is written whole or not at all, so
  // an existing file of the chosen name keeps its bytes.
  const bool bSaved = OnSaveDocument(newName);
  if (bSaved && bReplace) {
    // The document, its title and the recent list name the file that exists now.
    SetPathName(written);
    m_pShell->AddToRecentFileList(written);
    m_strRefusedPath.clear();
  }
  m_pShell->EndWaitCursor();
  const std::string writtenName = std::filesystem::path(written).filename().string();
  if (bSaved && m_pStatus != nullptr && writtenName != std::filesystem::path(newName).filename().string())
    m_pStatus->ShowStatusMessage(FormatResourceString(IDS_DOC_SAVED_AS, {writtenName}));
  if (bSaved)
    for (const auto& onSaved : m_savedListeners) onSaved();
  return bSaved;
}

std::string CKestruneDoc::GetSavedFileName(const std::string& path) const {
  const std::filesystem::path given(path);
  const bool bMacroFile = WritesMacroFile();
  // A macro file is named after its macro; a circuit keeps the name chosen for it.
  std::string name;
  if (bMacroFile && m_pMacroSymbol != nullptr) name = SafeFileBaseName(m_pMacroSymbol->m_strName);
  if (name.empty()) name = CutUtf8(given.stem().string(), kMaxBaseNameBytes);
  name += bMacroFile ? kMacroExtension : kCircuitExtension;
  return (given.parent_path() / name).string();
}

bool CKestruneDoc::OnSaveDocument(const std::string& path) {
  const std::string written = GetSavedFileName(path);
  bool bWritten = false;
  try {
    bWritten = m_pShell != nullptr && m_pShell->WriteFileAtomically(written, WriteDocument(written));
  } catch (const CArchiveException&) {
    bWritten = false;
  }
  if (!bWritten) {
    MessageBox(std::string(kFailedToSaveDocument) + "\n" + written);
    return false;
  }
  SetModifiedFlag(false);
  m_undoHistory.MarkSaved();
  return true;
}

void CKestruneDoc::RememberVectorsFile(const std::string& path) {
  if (path == m_strVectorsFile) return;
  m_strVectorsFile = path;
  SetModifiedFlag(true);
}

bool CKestruneDoc::WritesMacroFile() const {
  return m_bMacroMode && (m_pMacroSymbol == nullptr || MacroSymbolWrapsCircuit());
}

std::vector<uint8_t> CKestruneDoc::WriteDocument(const std::string& strPath) {
  if (!WritesMacroFile()) {
    EnsureCircuit();
    return WriteCircuitDocument(*m_pDataModel, {VectorsFileAsStored(m_strVectorsFile, strPath)});
  }
  if (m_pMacroSymbol != nullptr) return WriteMacroFile(m_pMacroSymbol.get());
  // Macro mode without a macro (an empty or unreadable macro file was opened): the
  // drawing is stored as a macro without pins, so that a save never loses it.
  EnsureCircuit();
  CMacroSymbol wrapper;
  wrapper.m_strName = m_strMacroName;
  wrapper.m_strDescription = m_strMacroDescription;
  wrapper.m_rcFrame = m_rcMacroFrame;
  wrapper.m_pInnerModel = m_pDataModel;
  return WriteMacroFile(&wrapper);
}

// ---------------------------------------------------------------------------
// Macros

void CKestruneDoc::CountMacroPins(int& nInputs, int& nOutputs) const {
  nInputs = nOutputs = 0;
  if (m_pDataModel == nullptr) return;
  for (const auto& pSymbol : m_pDataModel->GetSymbols()) {
    if (pSymbol->Kind() != KIND_CNCT) continue;
    for (const auto& pContact : pSymbol->Inputs())
      if (pContact->m_nType == CONTACT_INPUT && pContact->m_nLinks == 0) ++nInputs;
    for (const auto& pContact : pSymbol->Outputs())
      if (pContact->m_nType == CONTACT_OUTPUT && pContact->m_nLinks == 0) ++nOutputs;
  }
}

bool CKestruneDoc::DrawingNestsTooDeepForMacro() const {
  return m_pDataModel != nullptr && MacroNestingDepth(*m_pDataModel) + 1 > CMacroSymbol::kMaxMacroNesting;
}

bool CKestruneDoc::CreateMacroFromDrawing(const std::string& name, const std::string& description) {
  int nInputs = 0, nOutputs = 0;
  CountMacroPins(nInputs, nOutputs);
  if (nInputs > kMaxMacroPins || nOutputs > kMaxMacroPins) return false;
  // The new macro wraps the drawing, one level above its deepest macro; a save of it
  // must read back, so it may not go beyond the limit (checked in every mode: in macro
  // mode the release below leaves a drawing that is saved inside a macro all the same).
  if (DrawingNestsTooDeepForMacro()) {
    MessageBox(kMacroNestedTooDeep.c_str());
    return false;
  }

  m_pMacroSymbol.reset();  // the circuit it wrapped stays the document's
  // Macro mode puts the document in another state: nothing before it is undone.
  m_undoHistory.Clear();
  if (m_bMacroMode) return true;
  m_bMacroMode = TRUE;
  RECT rcFrame{};
  if (m_pDataModel == nullptr || !m_pDataModel->GetExtent(rcFrame)) return true;
  InflateRect(&rcFrame, 20, 40);
  m_rcMacroFrame = rcFrame;

  std::vector<CLogicSymbol*> inputOwners, outputOwners;
  std::vector<CLogicContact*> inputs, outputs;
  m_pDataModel->CollectFreeConnectorInputs(inputOwners, inputs);
  m_pDataModel->CollectFreeConnectorOutputs(outputOwners, outputs);
  m_pMacroSymbol = std::make_unique<CMacroSymbol>(inputs, outputs, rcFrame);
  m_pMacroSymbol->m_strName = name;
  m_pMacroSymbol->m_strDescription = description;
  m_pMacroSymbol->m_pInnerModel = m_pDataModel;
  m_strMacroName = name;
  m_strMacroDescription = description;

  // Each contactor is remembered where it stood before its first move: one that is both
  // an input and an output moves twice and ends on the right edge.
  m_movedContactors.clear();
  const auto moveTo = [this](CLogicSymbol* pContactor, int x) {
    const bool bKnown = std::any_of(m_movedContactors.begin(), m_movedContactors.end(),
                                    [pContactor](const CMovedContactor& m) { return m.pContactor == pContactor; });
    if (!bKnown) m_movedContactors.push_back(CMovedContactor{pContactor, pContactor->Pos()});
    m_pDataModel->MoveSymbolTo(pContactor, x, pContactor->Pos().y);
  };
  for (CLogicSymbol* pOwner : inputOwners) moveTo(pOwner, rcFrame.left);
  for (CLogicSymbol* pOwner : outputOwners) moveTo(pOwner, rcFrame.right);
  m_undoHistory.Clear();
  return true;
}

void CKestruneDoc::LeaveMacroMode() {
  m_bMacroMode = FALSE;
  if (m_pDataModel != nullptr) {
    for (const CMovedContactor& moved : m_movedContactors) {
      // Found again in the circuit before it is touched (deleted ones were forgotten).
      const SymbolList& symbols = m_pDataModel->GetSymbols();
      auto it =
          std::find_if(symbols.begin(), symbols.end(), [&moved](const auto& p) { return p.get() == moved.pContactor; });
      if (it != symbols.end()) m_pDataModel->MoveSymbolTo(it->get(), moved.ptBefore.x, moved.ptBefore.y);
    }
  }
  m_movedContactors.clear();
  m_undoHistory.Clear();
}

std::unique_ptr<CMacroSymbol> CKestruneDoc::LoadMacroFile(const std::string& path, bool* pbDamaged) {
  if (pbDamaged != nullptr) *pbDamaged = false;
  const std::optional<std::vector<uint8_t>> bytes = m_pShell != nullptr ? m_pShell->ReadFile(path) : std::nullopt;
  if (!bytes || bytes->empty()) return nullptr;
  CCircuitFileContents contents;
  try {
    contents = ReadCircuitFile(*bytes, true, KestruneClasses());
  } catch (const CArchiveException& e) {
    if (pbDamaged != nullptr) *pbDamaged = true;
    ReportOpenFailure(path, ArchiveFailureCause(e.m_cause));
    return nullptr;
  }
  switch (contents.m_nStatus) {
    case CCircuitFileContents::statusNotRecognised: MessageBox(kUnrecognisedFileMessage.c_str()); return nullptr;
    case CCircuitFileContents::statusNewerVersion:
    case CCircuitFileContents::statusNewerAddition: MessageBox(RefusalMessage(contents.m_nStatus)); return nullptr;
    case CCircuitFileContents::statusEmptyFile: return nullptr;
    case CCircuitFileContents::statusRead: break;
  }
  return std::move(contents.m_pMacroSymbol);
}
