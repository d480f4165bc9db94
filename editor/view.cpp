// Construction, document updates, command routing, message dispatch by mode, and the
// small helpers every concern of the view shares.
#include <algorithm>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/tool_link.h"
#include "editor/tool_select.h"
#include "model/data_model.h"
#include "model/grid.h"
#include "platform/status_messages.h"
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

}  // namespace

CKestruneView::CKestruneView(CKestruneDoc* pDoc, CWnd* pWnd, CDialogHost* pDialogs)
    : m_pDoc(pDoc), m_pWnd(pWnd), m_pDialogs(pDialogs), m_pTool(std::make_unique<CSelectTool>(Host())), m_frame(pWnd) {
  m_lfText.lfHeight = 18;  // a size in points, not pixels: labels take it as m_nPointSize
  m_lfText.lfWeight = 400;
  m_lfText.lfFaceName = "Arial";
  if (m_pDoc != nullptr) {
    m_pDoc->AddCircuitListener(this);
    m_pDoc->AddCircuitListener(&m_extent);
  }
}

CKestruneView::~CKestruneView() {
  if (m_pDoc != nullptr) {
    m_pDoc->RemoveCircuitListener(&m_extent);
    m_pDoc->RemoveCircuitListener(this);
  }
}

CDataModel* CKestruneView::GetModel() const { return m_pDoc != nullptr ? m_pDoc->m_pDataModel.get() : nullptr; }

// ---------------------------------------------------------------------------
// Document updates

void CKestruneView::OnUpdate() {
  if (m_pDoc == nullptr) return;
  // The circuit may be a new one: nothing the mouse was doing in the old one carries over,
  // and nothing of it is touched (a fresh tool of the same kind takes over). The carried
  // prototype belongs to the view, not to the circuit, and stays.
  ForgetMouseOperation();

  m_strMacroName = m_pDoc->m_strMacroName;
  m_strMacroDescription = m_pDoc->m_strMacroDescription;
  m_frame.Hide();
  if (m_onShowFace) m_onShowFace(GetTextFaceName());
  SyncCapture();
  ShowDrawingStart();
}

// ---------------------------------------------------------------------------
// Commands

bool CKestruneView::OnCommand(UINT nID) {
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
      case ID_TOOL_PROBE: OnToolProbe(); break;
      case ID_SIMULATOR: OnSimulator(); break;
      case ID_SIMULATOR_SPEED: OnSimulatorSpeed(); break;
      case ID_CREATE_MACRO: OnCreateMacro(); break;
      case ID_TOOL_MACRO: OnOpenMacroSymbol(); break;
      case ID_EDIT_SELECT_ALL: OnEditSelectAll(); break;
      case ID_EDIT_COPY: OnEditCopy(); break;
      case ID_EDIT_CUT: OnEditCut(); break;
      case ID_EDIT_PASTE: OnEditPaste(); break;
      case ID_VIEW_ZOOM_IN: OnZoomIn(); break;
      case ID_VIEW_ZOOM_OUT: OnZoomOut(); break;
      case ID_VIEW_ZOOM_ACTUAL: OnZoomActual(); break;
      case ID_VIEW_ZOOM_FIT: OnZoomFit(); break;
      case ID_EDIT_UNDO: OnEditUndo(); break;
      case ID_EDIT_REDO: OnEditRedo(); break;
      default: bHandled = OnTextFormatCommand(nID); break;
    }
  }
  SyncCapture();
  SyncScrollBars();
  return bHandled;
}

bool CKestruneView::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  const UINT nID = pCmdUI->m_nID;
  if (const SymbolTool* pTool = FindSymbolTool(nID)) {
    pCmdUI->SetCheck(m_nToolKind == pTool->nKind);
    return true;
  }
  switch (nID) {
    case ID_TOOL_SELECT: pCmdUI->SetCheck(GetMode() == MODE_SELECT); return true;
    case ID_TOOL_DELETE_SYMBOL: pCmdUI->SetCheck(GetMode() == MODE_DELETE_SYMBOL); return true;
    case ID_TOOL_DELETE_LINK: pCmdUI->SetCheck(GetMode() == MODE_DELETE_LINK); return true;
    case ID_TOOL_LINK: pCmdUI->SetCheck(GetMode() == MODE_LINK_FROM || GetMode() == MODE_LINK_TO); return true;
    case ID_TOOL_TEXT: pCmdUI->SetCheck(m_nToolKind == KIND_TEXT); return true;
    case ID_TOOL_PROBE:
      pCmdUI->Enable(m_pTiming != nullptr);
      pCmdUI->SetCheck(GetMode() == MODE_PROBE);
      return true;
    case ID_SIMULATOR: pCmdUI->SetCheck(m_clock.IsRunning()); return true;
    case ID_SIMULATOR_SPEED: pCmdUI->Enable(true); return true;
    case ID_CREATE_MACRO: OnUpdateCreateMacro(pCmdUI); return true;
    case ID_TOOL_MACRO: pCmdUI->Enable(true); return true;
    case ID_EDIT_SELECT_ALL: pCmdUI->Enable(GetModel() != nullptr && !GetModel()->GetSymbols().empty()); return true;
    case ID_EDIT_COPY:
    case ID_EDIT_CUT: pCmdUI->Enable(m_pClipboard != nullptr && HasSelectionToCopy()); return true;
    case ID_EDIT_PASTE: pCmdUI->Enable(CanPaste()); return true;
    case ID_VIEW_ZOOM_IN: pCmdUI->Enable(GetZoom() < ZOOM_MAX); return true;
    case ID_VIEW_ZOOM_OUT: pCmdUI->Enable(GetZoom() > ZOOM_MIN_STEP); return true;
    case ID_VIEW_ZOOM_ACTUAL:
    case ID_VIEW_ZOOM_FIT: pCmdUI->Enable(true); return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: OnUpdateUndoRedo(pCmdUI); return true;
    default: return OnUpdateTextFormatCommandUI(pCmdUI);
  }
}

// ---------------------------------------------------------------------------
// Messages: the active tool takes the mouse, in drawing coordinates

void CKestruneView::OnLButtonDown(UINT nFlags, POINT point) {
  m_pTool->OnLButtonDown(nFlags, ToDrawing(point));
  SyncCapture();
  UpdateAutoScroll(point);
  SyncScrollBars();
}

void CKestruneView::OnLButtonUp(UINT nFlags, POINT point) {
  m_pTool->OnLButtonUp(nFlags, ToDrawing(point));
  SyncFaceBox();
  SyncCapture();
  UpdateAutoScroll(point);
  SyncScrollBars();
}

void CKestruneView::OnMouseMove(UINT nFlags, POINT point) {
  if (m_bPanning) {
    ScrollBy(m_ptPanLast.x - point.x, m_ptPanLast.y - point.y);
    m_ptPanLast = point;
    return;
  }
  m_pTool->OnMouseMove(nFlags, ToDrawing(point));
  UpdateAutoScroll(point);
}

void CKestruneView::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (m_pTool->OnKeyDown(nChar)) {
    // the tool's own key
  } else if (nChar == VK_DELETE) {
    OnDeleteSelection();
  } else if (nChar == VK_ESCAPE) {
    OnEscape();
  }
  SyncCapture();
  SyncScrollBars();
}

bool CKestruneView::OnSetCursor() { return m_pTool->OnSetCursor(); }

// ---------------------------------------------------------------------------
// Shared helpers

// ---------------------------------------------------------------------------
// The tools

void CKestruneView::UseTool(std::unique_ptr<CViewTool> pTool) { m_pTool = std::move(pTool); }

void CKestruneView::UseSelectTool() {
  if (ActiveSelectTool() == nullptr) UseTool(std::make_unique<CSelectTool>(Host()));
}

void CKestruneView::ForgetMouseOperation() {
  if (ActiveSelectTool() != nullptr)
    UseTool(std::make_unique<CSelectTool>(Host()));
  else if (ActiveLinkTool() != nullptr)
    UseTool(std::make_unique<CLinkTool>(Host()));
}

const CSelectTool* CKestruneView::ActiveSelectTool() const { return dynamic_cast<const CSelectTool*>(m_pTool.get()); }

const CLinkTool* CKestruneView::ActiveLinkTool() const { return dynamic_cast<const CLinkTool*>(m_pTool.get()); }

const CLogicContact* CKestruneView::GetLinkFrom() const {
  const CLinkTool* pLink = ActiveLinkTool();
  return pLink != nullptr ? pLink->GetLinkFrom() : nullptr;
}

const CLogicContact* CKestruneView::GetLinkTo() const {
  const CLinkTool* pLink = ActiveLinkTool();
  return pLink != nullptr ? pLink->GetLinkTo() : nullptr;
}

const CLogicSymbol* CKestruneView::GetDragged() const {
  const CSelectTool* pSelect = ActiveSelectTool();
  return pSelect != nullptr ? pSelect->GetDragged() : nullptr;
}

bool CKestruneView::IsGroupDrag() const {
  const CSelectTool* pSelect = ActiveSelectTool();
  return pSelect != nullptr && pSelect->IsGroupDrag();
}

bool CKestruneView::IsPasting() const {
  const CSelectTool* pSelect = ActiveSelectTool();
  return pSelect != nullptr && pSelect->IsPasting();
}

bool CKestruneView::IsDragging() const {
  const CSelectTool* pSelect = ActiveSelectTool();
  return pSelect != nullptr && pSelect->IsDragging();
}

bool CKestruneView::IsCopying() const {
  const CSelectTool* pSelect = ActiveSelectTool();
  return pSelect != nullptr && pSelect->IsCopying();
}

POINT CKestruneView::GetDragStart() const {
  const CSelectTool* pSelect = ActiveSelectTool();
  return pSelect != nullptr ? pSelect->GetDragStart() : POINT{};
}

void CKestruneView::SyncCapture() {
  CUndoHistory* pHistory = GetUndoHistory();
  if (pHistory != nullptr && pHistory->IsStepOpen() && !IsDragging()) pHistory->EndStep();
  const bool bWant = m_pTool->HoldsMouse() || m_bPanning;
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
  // The document's macro and a viewer listen to the circuit and let go of it first.
  return pModel->DeleteSymbol(pSymbol);
}

void CKestruneView::DeleteCircuitSelection() {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  pModel->DeleteSelection();
}

CUndoHistory* CKestruneView::GetUndoHistory() const { return m_pDoc != nullptr ? &m_pDoc->GetUndoHistory() : nullptr; }

void CKestruneView::DiscardCarried() { m_pCarried.reset(); }

void CKestruneView::FrameSelection() {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  RECT rc{};
  pModel->GetSelectionBounds(rc);
  InflateRect(&rc, 4, 4);
  m_frame.SetRect(rc);
}

void CKestruneView::SetModified() { m_pDoc->SetModifiedFlag(true); }

// ---------------------------------------------------------------------------
// The window, for the tools: drawing coordinates

void CKestruneView::Beep() { m_pWnd->MessageBeep(); }

void CKestruneView::Refuse(const char* pszReason) {
  m_pWnd->MessageBeep();
  if (m_pStatus != nullptr) m_pStatus->ShowStatusMessage(pszReason);
}

void CKestruneView::Invalidate(bool bErase) { m_pWnd->Invalidate(bErase); }

void CKestruneView::ShowCursor(int nCursorId) { m_pWnd->SetCursor(nCursorId); }

POINT CKestruneView::GetCursorPoint() { return ToDrawing(m_pWnd->GetCursorPos()); }

void CKestruneView::MoveCursorTo(POINT point) { m_pWnd->SetCursorPos(ToWindow(point)); }

// Snapped over the canvas, within a reach as large on screen at every zoom.
POINT CKestruneView::Snap(POINT point) const {
  SnapToGrid(&point, GridRect(), m_viewport.ScreenDistance(GRID_SNAP_DISTANCE));
  return point;
}

unsigned CKestruneView::PickRadius(unsigned nPixels) const {
  return static_cast<unsigned>(m_viewport.ScreenDistance(static_cast<int>(nPixels)));
}

void CKestruneView::SyncFaceBox() {
  if (!m_onShowFace) return;
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel))
    m_onShowFace(GetSelectedTextFace(*pModel));
  else
    m_onShowFace(GetTextFaceName());
}
