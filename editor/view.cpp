// Construction, document updates, command routing, message dispatch by mode, and the
// small helpers every concern of the view shares.
#include <algorithm>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "model/data_model.h"
#include "model/grid.h"
#include "resources/ids.h"
#include "symbols/macro_symbol.h"
#include "symbols/text_label_ops.h"

namespace {

// Symbol tools of the palette: command and the kind of the prototype it carries.
struct SymbolTool {
  UINT nCommand;
  int nKind;
};
constexpr SymbolTool kSymbolTools[] = {
    {ID_TOOL_DATA, KIND_DATA},         {ID_TOOL_PULSE, KIND_PULSE},       {ID_TOOL_CONTACTOR, KIND_CNCT},
    {ID_TOOL_NOT, KIND_NOT},           {ID_TOOL_AND, KIND_AND},           {ID_TOOL_OR, KIND_OR},
    {ID_TOOL_NAND, KIND_NAND},         {ID_TOOL_NOR, KIND_NOR},           {ID_TOOL_XOR, KIND_XOR},
    {ID_TOOL_DECODER4, KIND_DECODER4}, {ID_TOOL_ENCODER4, KIND_ENCODER4}, {ID_TOOL_ENCODER8, KIND_ENCODER8},
};

const SymbolTool* FindSymbolTool(UINT nCommand) {
  for (const SymbolTool& tool : kSymbolTools)
    if (tool.nCommand == nCommand) return &tool;
  return nullptr;
}

bool ContactIn(const ContactList& list, const CLogicContact* pContact) {
  return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.get() == pContact; });
}

}  // namespace

CKestruneView::CKestruneView(CKestruneDoc* pDoc, CWnd* pWnd, CDialogHost* pDialogs)
    : m_pDoc(pDoc), m_pWnd(pWnd), m_pDialogs(pDialogs) {
  m_lfText.lfHeight = 18;  // a size in points, not pixels: labels take it as m_nPointSize
  m_lfText.lfWeight = 400;
  m_lfText.lfFaceName = "Arial";
}

CKestruneView::~CKestruneView() = default;

CDataModel* CKestruneView::GetModel() const { return m_pDoc != nullptr ? m_pDoc->m_pDataModel.get() : nullptr; }

// ---------------------------------------------------------------------------
// Document updates

void CKestruneView::OnUpdate() {
  if (m_pDoc == nullptr) return;
  // The circuit may be a new one: nothing the mouse was doing in the old one carries over.
  // The carried prototype belongs to the view, not to the circuit, and stays.
  m_pDragged = nullptr;
  m_bGroupDrag = FALSE;
  m_bCopying = FALSE;
  m_bPasting = FALSE;
  if (m_nMode == MODE_BAND) m_nMode = MODE_SELECT;
  EndLinkInProgress();

  m_strMacroName = m_pDoc->m_strMacroName;
  m_strMacroDescription = m_pDoc->m_strMacroDescription;
  m_bSelectionShown = FALSE;
  StopAnts();
  if (m_onShowFace) m_onShowFace(GetTextFaceName());
  SyncCapture();
}

// ---------------------------------------------------------------------------
// Commands

bool CKestruneView::OnCommand(UINT nID) {
  DropStaleReferences();
  bool bHandled = true;
  if (const SymbolTool* pTool = FindSymbolTool(nID)) {
    OnToolSymbol(pTool->nKind);
  } else {
    switch (nID) {
      case ID_TOOL_SELECT: OnToolSelect(); break;
      case ID_TOOL_DELETE_SYMBOL: OnToolDeleteSymbol(); break;
      case ID_TOOL_DELETE_LINK: OnToolDeleteLink(); break;
      case ID_TOOL_LINK: OnToolLink(); break;
      case ID_TOOL_TEXT: OnToolText(); break;
      case ID_SIMULATOR: OnSimulator(); break;
      case ID_SIMULATOR_SPEED: OnSimulatorSpeed(); break;
      case ID_CREATE_MACRO: OnCreateMacro(); break;
      case ID_TOOL_MACRO: OnOpenMacroSymbol(); break;
      case ID_EDIT_SELECT_ALL: OnEditSelectAll(); break;
      case ID_EDIT_COPY: OnEditCopy(); break;
      case ID_EDIT_CUT: OnEditCut(); break;
      case ID_EDIT_PASTE: OnEditPaste(); break;
      default: bHandled = OnTextFormatCommand(nID); break;
    }
  }
  SyncCapture();
  return bHandled;
}

bool CKestruneView::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  const UINT nID = pCmdUI->m_nID;
  if (const SymbolTool* pTool = FindSymbolTool(nID)) {
    pCmdUI->SetCheck(m_nToolKind == pTool->nKind);
    return true;
  }
  switch (nID) {
    case ID_TOOL_SELECT: pCmdUI->SetCheck(m_nMode == MODE_SELECT); return true;
    case ID_TOOL_DELETE_SYMBOL: pCmdUI->SetCheck(m_nMode == MODE_DELETE_SYMBOL); return true;
    case ID_TOOL_DELETE_LINK: pCmdUI->SetCheck(m_nMode == MODE_DELETE_LINK); return true;
    case ID_TOOL_LINK: pCmdUI->SetCheck(m_nMode == MODE_LINK_FROM || m_nMode == MODE_LINK_TO); return true;
    case ID_TOOL_TEXT: pCmdUI->SetCheck(m_nToolKind == KIND_TEXT); return true;
    case ID_SIMULATOR: pCmdUI->SetCheck(m_bSimRunning == TRUE); return true;
    case ID_SIMULATOR_SPEED: pCmdUI->Enable(true); return true;
    case ID_CREATE_MACRO: OnUpdateCreateMacro(pCmdUI); return true;
    case ID_TOOL_MACRO: pCmdUI->Enable(true); return true;
    case ID_EDIT_SELECT_ALL: pCmdUI->Enable(GetModel() != nullptr && !GetModel()->m_symbols.empty()); return true;
    case ID_EDIT_COPY:
    case ID_EDIT_CUT: pCmdUI->Enable(m_pClipboard != nullptr && HasSelectionToCopy()); return true;
    case ID_EDIT_PASTE: pCmdUI->Enable(CanPaste()); return true;
    default: return OnUpdateTextFormatCommandUI(pCmdUI);
  }
}

// ---------------------------------------------------------------------------
// Messages, dispatched by mode

void CKestruneView::OnLButtonDown(UINT nFlags, POINT point) {
  DropStaleReferences();
  switch (m_nMode) {
    case MODE_PLACE: OnPlaceButtonDown(point); break;
    case MODE_LINK_FROM: OnLinkFromButtonDown(point); break;
    case MODE_LINK_TO: OnLinkToButtonDown(point); break;
    case MODE_DELETE_LINK: OnDeleteLinkButtonDown(point); break;
    case MODE_DELETE_SYMBOL: OnDeleteSymbolButtonDown(point); break;
    case MODE_BAND:
      // The band's release went elsewhere (a dialog, another window): it ends where the
      // mouse was last seen, then this press acts as a press of the selection tool.
      OnBandButtonUp(POINT{m_rcSelection.right, m_rcSelection.bottom});
      OnSelectButtonDown(nFlags, point);
      break;
    case MODE_SELECT: OnSelectButtonDown(nFlags, point); break;
    default: break;
  }
  SyncCapture();
}

void CKestruneView::OnLButtonUp(UINT /*nFlags*/, POINT point) {
  DropStaleReferences();
  if (m_nMode == MODE_SELECT)
    OnSelectButtonUp(point);
  else if (m_nMode == MODE_BAND)
    OnBandButtonUp(point);
  SyncFaceBox();
  SyncCapture();
}

void CKestruneView::OnMouseMove(UINT /*nFlags*/, POINT point) {
  DropStaleReferences();
  switch (m_nMode) {
    case MODE_PLACE: OnPlaceMouseMove(point); break;
    case MODE_LINK_FROM: OnLinkFromMouseMove(point); break;
    case MODE_LINK_TO: OnLinkToMouseMove(point); break;
    case MODE_SELECT: OnSelectMouseMove(point); break;
    case MODE_BAND: OnBandMouseMove(point); break;
    default: break;
  }
}

void CKestruneView::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  DropStaleReferences();
  if (nChar == VK_DELETE)
    OnDeleteSelection();
  else if (nChar == VK_ESCAPE)
    OnEscape();
  SyncCapture();
}

bool CKestruneView::OnSetCursor() {
  DropStaleReferences();
  switch (m_nMode) {
    case MODE_PLACE: return PlaceCursor();
    case MODE_SELECT: return SelectCursor();
    case MODE_DELETE_SYMBOL:
    case MODE_DELETE_LINK: m_pWnd->SetCursor(IDC_CURSOR_DELETE); return true;
    case MODE_LINK_FROM: m_pWnd->SetCursor(IDC_CURSOR_LINK_FROM); return true;
    case MODE_LINK_TO: m_pWnd->SetCursor(IDC_CURSOR_LINK_TO); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// Shared helpers

void CKestruneView::DropStaleReferences() {
  if (m_pDragged == nullptr && m_pLinkFrom == nullptr && m_pLinkTo == nullptr) return;
  bool bDraggedFound = false, bFromFound = false, bToFound = false;
  if (CDataModel* pModel = GetModel()) {
    for (const auto& pSymbol : pModel->m_symbols) {
      bDraggedFound = bDraggedFound || pSymbol.get() == m_pDragged;
      bFromFound = bFromFound || (m_pLinkFrom != nullptr && ContactIn(pSymbol->m_outputs, m_pLinkFrom));
      bToFound = bToFound || (m_pLinkTo != nullptr && ContactIn(pSymbol->m_inputs, m_pLinkTo));
    }
  }
  if (m_pDragged != nullptr && !bDraggedFound) {
    m_pDragged = nullptr;
    m_bCopying = FALSE;
  }
  if (m_pLinkFrom != nullptr && !bFromFound) EndLinkInProgress();
  if (m_pLinkTo != nullptr && !bToFound) m_pLinkTo = nullptr;
}

void CKestruneView::EndLinkInProgress() {
  m_pLinkFrom = nullptr;
  m_pLinkTo = nullptr;
  if (m_nMode == MODE_LINK_TO) m_nMode = MODE_LINK_FROM;
}

void CKestruneView::LeaveCurrentOperation() {
  CancelDrag();
  if (m_nMode == MODE_BAND) {
    m_bSelectionShown = FALSE;
    StopAnts();
    m_nMode = MODE_SELECT;
  }
  EndLinkInProgress();
}

void CKestruneView::SyncCapture() {
  // A carried paste follows the mouse without a button: the menus must still get their clicks.
  const bool bWant = (IsDragging() && !m_bPasting) || m_nMode == MODE_BAND;
  if (bWant == m_bHoldsCapture) return;
  m_bHoldsCapture = bWant;
  if (bWant)
    m_pWnd->SetCapture();
  else
    m_pWnd->ReleaseCapture();
}

BOOL CKestruneView::DeleteCircuitSymbol(CLogicSymbol* pSymbol) {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr || pSymbol == nullptr) return FALSE;
  // The document's macro may wrap this very circuit (its pins must not outlive the
  // symbol), and a viewer may show it.
  m_pDoc->OnDeletingSymbol(*pSymbol);
  return pModel->DeleteSymbol(pSymbol);
}

void CKestruneView::DeleteCircuitSelection() {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  for (const auto& pSymbol : pModel->m_symbols)
    if (pSymbol->m_bSelected) m_pDoc->OnDeletingSymbol(*pSymbol);
  pModel->DeleteSelection();
}

void CKestruneView::DiscardCarried() { m_pCarried.reset(); }

void CKestruneView::StartAnts() { m_pWnd->SetTimer(TIMER_ANTS, ANTS_PERIOD_MS); }

void CKestruneView::StopAnts() { m_pWnd->KillTimer(TIMER_ANTS); }

void CKestruneView::ResetSelectionFrame() {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  RECT rc{};
  pModel->GetSelectionBounds(rc);
  InflateRect(&rc, 4, 4);
  m_rcSelection = rc;
}

void CKestruneView::SetModified() { m_pDoc->SetModifiedFlag(true); }

POINT CKestruneView::SnappedPoint(POINT point) const {
  SnapToGrid(&point, m_pWnd->GetClientRect());
  return point;
}

void CKestruneView::SyncFaceBox() {
  if (!m_onShowFace) return;
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel))
    m_onShowFace(GetSelectedTextFace(*pModel));
  else
    m_onShowFace(GetTextFaceName());
}
