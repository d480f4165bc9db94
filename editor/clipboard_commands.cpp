// Select All, Copy, Cut and Paste. A circuit travels through the system clipboard as the
// bytes of a circuit document, so that another window (or this one, after the drawing has
// changed) reads it back through the very reader that opens files, with its checks and its
// messages; a picture of it travels beside it for other programs.
#include "editor/clipboard_commands.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "document/circuit_file.h"
#include "document/class_registry.h"
#include "document/kestrune_doc.h"
#include "editor/circuit_painter.h"
#include "editor/clipboard_picture.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "editor/tool_select.h"
#include "editor/tool_state.h"
#include "model/data_model.h"
#include "platform/archive.h"
#include "platform/clipboard.h"
#include "platform/document.h"
#include "resources/ids.h"
#include "symbols/macro_symbol.h"

namespace {

// A selection spread wider than this gives no picture: it would not fit in memory.
constexpr int kMaxPictureSide = 8192;

// Links between two selected symbols travel with them, whether or not the way the symbols
// were selected marked the link itself.
void SelectLinksBetweenSelected(CDataModel& circuit) {
  for (auto& pLink : circuit.GetLinks())
    if (pLink->m_pSource->m_bSelected && pLink->m_pTarget->m_bSelected) pLink->m_bSelected = TRUE;
}

}  // namespace

CClipboardCommands::CClipboardCommands(CKestruneView& view, CWnd* pWnd) : m_view(view), m_pWnd(pWnd) {}

// ---------------------------------------------------------------------------
// Commands and their states

bool CClipboardCommands::OnCommand(UINT nID) {
  switch (nID) {
    case ID_EDIT_SELECT_ALL: OnEditSelectAll(); break;
    case ID_EDIT_COPY: OnEditCopy(); break;
    case ID_EDIT_CUT: OnEditCut(); break;
    case ID_EDIT_PASTE: OnEditPaste(); break;
    default: return false;
  }
  m_view.SettleAfterCommand();
  return true;
}

bool CClipboardCommands::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  switch (pCmdUI->m_nID) {
    case ID_EDIT_SELECT_ALL: {
      const CDataModel* pModel = m_view.GetModel();
      pCmdUI->Enable(pModel != nullptr && !pModel->GetSymbols().empty());
      return true;
    }
    case ID_EDIT_COPY:
    case ID_EDIT_CUT: pCmdUI->Enable(m_pClipboard != nullptr && HasSelectionToCopy()); return true;
    case ID_EDIT_PASTE: pCmdUI->Enable(CanPaste()); return true;
    default: return false;
  }
}

bool CClipboardCommands::HasSelectionToCopy() const {
  const CDataModel* pModel = m_view.GetModel();
  const CViewTool& tool = m_view.GetTool();
  return pModel != nullptr && tool.GetMode() == MODE_SELECT && m_view.Frame().IsShown() && !IsDragging(tool) &&
         pModel->CountSelected() > 0;
}

bool CClipboardCommands::CanPaste() const {
  return m_view.GetModel() != nullptr && m_pClipboard != nullptr && m_pClipboard->HasCircuit();
}

// ---------------------------------------------------------------------------
// Select All

void CClipboardCommands::OnEditSelectAll() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel == nullptr) return;
  m_view.ReturnToSelectTool();
  pModel->SelectAll(FALSE);
  RECT rcBand{};
  // A band one pixel outside the drawing's extent holds every body strictly inside it.
  if (pModel->GetExtent(rcBand)) {
    InflateRect(&rcBand, 1, 1);
    pModel->SelectInRect(rcBand);
  }
  CSelectionFrame& frame = m_view.Frame();
  if (pModel->CountSelected() > 0) {
    frame.Show(frame.GetRect());
    m_view.FrameSelection();
  } else {
    frame.Hide();
  }
  m_view.Features().TextFormat().SyncFaceBox();
  m_pWnd->Invalidate(true);
}

// ---------------------------------------------------------------------------
// Copy and Cut

void CClipboardCommands::OnEditCopy() {
  CDataModel* pModel = m_view.GetModel();
  if (m_pClipboard == nullptr || pModel == nullptr || !HasSelectionToCopy()) {
    m_view.Refuse(kNothingSelected);
    return;
  }
  SelectLinksBetweenSelected(*pModel);
  // The copy is the clipboard's own: the picture is painted from it whenever another
  // program asks, however the drawing has changed by then.
  std::shared_ptr<CDataModel> pCopy = pModel->DuplicateSelection(KestruneClasses());
  std::vector<uint8_t> bytes = WriteCircuitDocument(*pCopy);

  // Framed on what it paints; the links route on the drawing's own coordinates, so they
  // take the same lanes as on the canvas wherever the picture starts.
  const RECT rcFrame = ClipboardPictureFrame(*pCopy);
  const POINT ptOrigin{rcFrame.left, rcFrame.top};
  const int64_t nWidth = int64_t{rcFrame.right} - rcFrame.left;
  const int64_t nHeight = int64_t{rcFrame.bottom} - rcFrame.top;
  SIZE sizePicture{};
  if (nWidth <= kMaxPictureSide && nHeight <= kMaxPictureSide)
    sizePicture = SIZE{static_cast<int>(nWidth), static_cast<int>(nHeight)};
  m_pClipboard->SetCircuit(std::move(bytes), sizePicture, [pCopy, ptOrigin, sizePicture](CDC* pDC) {
    CDCStateGuard restore(pDC);
    pDC->SetWindowOrg(ptOrigin);
    pDC->FillWhite(RECT{ptOrigin.x, ptOrigin.y, ptOrigin.x + sizePicture.cx, ptOrigin.y + sizePicture.cy});
    CCircuitPainter(pDC).PaintCircuit(pCopy.get());
  });
}

void CClipboardCommands::OnEditCut() {
  if (m_pClipboard == nullptr || !HasSelectionToCopy()) {
    m_view.Refuse(kNothingSelected);
    return;
  }
  OnEditCopy();
  {
    CUndoStep step(m_view.GetUndoHistory(), UNDO_CUT);
    m_view.DeleteCircuitSelection();
  }
  m_view.Frame().Hide();
  m_view.SetModified();
  m_pWnd->Invalidate(true);
}

// ---------------------------------------------------------------------------
// Paste

void CClipboardCommands::ShowMessage(const std::string& text) {
  if (m_pShell != nullptr)
    m_pShell->MessageBox(text);
  else
    m_pWnd->MessageBeep();
}

std::unique_ptr<CDataModel> CClipboardCommands::ReadClipboardCircuit() {
  std::optional<std::vector<uint8_t>> bytes = m_pClipboard->GetCircuit();
  if (!bytes || bytes->empty()) {
    ShowMessage(kClipboardDamagedMessage.c_str());
    return nullptr;
  }
  CCircuitFileContents contents;
  try {
    contents = ReadCircuitFile(*bytes, false, KestruneClasses());
  } catch (const std::exception&) {  // damaged: an archive failure, or no memory for what it claims
    ShowMessage(kClipboardDamagedMessage.c_str());
    return nullptr;
  }
  switch (contents.m_nStatus) {
    case CCircuitFileContents::statusNotRecognised: ShowMessage(kUnrecognisedFileMessage.c_str()); return nullptr;
    case CCircuitFileContents::statusNewerVersion:
    case CCircuitFileContents::statusNewerAddition: ShowMessage(RefusalMessage(contents.m_nStatus)); return nullptr;
    case CCircuitFileContents::statusEmptyFile: ShowMessage(kClipboardDamagedMessage.c_str()); return nullptr;
    case CCircuitFileContents::statusRead: break;
  }
  auto pCircuit = std::make_unique<CDataModel>();
  pCircuit->TakeContents(*contents.m_pCircuit);
  // Untrusted bytes carry their own link counts; only the links that arrived count.
  pCircuit->RecountLinks();
  return pCircuit;
}

void CClipboardCommands::OnEditPaste() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel == nullptr || m_pClipboard == nullptr) {
    m_view.Refuse(kNothingToPaste);
    return;
  }
  // The clipboard is read before anything changes: a refused paste leaves the editor as it was.
  std::unique_ptr<CDataModel> pPasted = ReadClipboardCircuit();
  if (!pPasted) return;
  if (pPasted->GetSymbols().empty()) {
    m_view.Refuse(kNothingToPaste);
    return;
  }
  CSelectTool& select = m_view.ReturnToSelectTool();
  CSelectionFrame& frame = m_view.Frame();
  const bool bFrameShownBefore = frame.IsShown();
  const RECT rcFrameBefore = frame.GetRect();

  // One step from here to the drop; cancelled, the paste leaves none.
  if (CUndoHistory* pHistory = m_view.GetUndoHistory()) pHistory->BeginStep(UNDO_PASTE);
  pModel->MergeDuplicate(std::move(pPasted));
  // The group is held by its first symbol's anchor (a gate's rather than a label's), as a
  // lone symbol is dragged.
  const CLogicSymbol* pReference = pModel->GetFirstSelected();
  for (const auto& pSymbol : pModel->GetSymbols()) {
    if (pSymbol->IsSelected() && pSymbol->Kind() != KIND_TEXT) {
      pReference = pSymbol.get();
      break;
    }
  }
  // The selection tool carries the group from here on.
  select.StartPaste(pReference->Pos(), bFrameShownBefore, rcFrameBefore);
  m_view.FrameSelection();
  frame.Show(frame.GetRect());
  // Pasted from the keyboard, the group comes to the mouse at once; from the menu it waits
  // where it was copied until the mouse comes over the drawing.
  const POINT ptCursor = m_pWnd->GetCursorPos();
  if (PtInRect(m_pWnd->GetClientRect(), ptCursor)) select.CarryPasteTo(m_view.GetViewport().ToDrawing(ptCursor));
  m_pWnd->Invalidate(true);
}
