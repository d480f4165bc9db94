// The palette tools, the carried prototype and its placement, and the cursor shown in
// each mode.
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "model/data_model.h"
#include "resources/ids.h"
#include "symbols/dlg_input_text.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"

std::unique_ptr<CLogicSymbol> CKestruneView::CopySymbol(const CLogicSymbol& symbol) {
  if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(&symbol)) return CMacroSymbol::DuplicateMacro(*pMacro);
  return std::unique_ptr<CLogicSymbol>(symbol.Clone());
}

// ---------------------------------------------------------------------------
// Tool commands

void CKestruneView::OnToolSelect() {
  LeaveCurrentOperation();
  DiscardCarried();
  m_nToolKind = 0;
  m_nMode = MODE_SELECT;
}

void CKestruneView::OnToolDeleteSymbol() {
  LeaveCurrentOperation();
  m_nMode = MODE_DELETE_SYMBOL;
  m_nToolKind = 0;
  DiscardCarried();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnToolDeleteLink() {
  LeaveCurrentOperation();
  m_nMode = MODE_DELETE_LINK;
  m_nToolKind = 0;
  DiscardCarried();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnToolLink() {
  LeaveCurrentOperation();
  m_nMode = MODE_LINK_FROM;
  m_nToolKind = 0;
  DiscardCarried();
  m_pLinkFrom = nullptr;
  m_pLinkTo = nullptr;
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnToolSymbol(int nKind) {
  std::unique_ptr<CLogicSymbol> pPrototype = CreateSymbolPrototype(nKind);
  if (!pPrototype) return;  // not a kind the palette makes
  LeaveCurrentOperation();
  DiscardCarried();
  m_nMode = MODE_PLACE;
  m_nToolKind = nKind;
  // It starts outside the canvas and shows once the mouse moves over it.
  m_pCarried = std::move(pPrototype);
}

void CKestruneView::OnToolText() {
  LeaveCurrentOperation();
  if (m_pDialogs == nullptr) {
    m_pWnd->MessageBeep();
    return;
  }
  DiscardCarried();  // the mode and the checked button change only once a text is given
  CDlgInputText dlg;
  dlg.m_strText.clear();
  dlg.m_nAngle = 0;
  if (dlg.DoModal(*m_pDialogs) != IDOK) return;

  auto pLabel = std::make_unique<CLogicText>(dlg.m_strText);
  pLabel->m_strFaceName = m_lfText.lfFaceName;
  pLabel->m_nPointSize = static_cast<UINT>(m_lfText.lfHeight);
  pLabel->m_nWidth = m_lfText.lfWidth;
  pLabel->m_nWeight = m_lfText.lfWeight;
  pLabel->m_bItalic = m_lfText.lfItalic;
  pLabel->m_bUnderline = m_lfText.lfUnderline;
  pLabel->m_bStrikeOut = m_lfText.lfStrikeOut;
  pLabel->m_crText = m_crTextColor;
  pLabel->m_crBack = m_crTextBack;
  pLabel->m_bFrame = m_bTextFrame;
  pLabel->m_bTransparent = m_bTextTransparent;
  pLabel->m_nAlign = m_nTextAlign;
  pLabel->m_crFrame = RGB(0, 0, 0);
  pLabel->m_nAngle = dlg.m_nAngle;
  {
    std::unique_ptr<CDC> pDC = m_pWnd->GetDC();
    pLabel->CalcTextRect(pDC.get());
  }
  m_nMode = MODE_PLACE;
  m_nToolKind = KIND_TEXT;
  m_pCarried = std::move(pLabel);
}

void CKestruneView::CarryMacroSymbol(std::unique_ptr<CMacroSymbol> pMacro) {
  LeaveCurrentOperation();
  DiscardCarried();
  m_nMode = MODE_PLACE;
  m_nToolKind = KIND_MACRO;
  m_pCarried = std::move(pMacro);  // may be none: then clicks place nothing
  SyncCapture();
}

// ---------------------------------------------------------------------------
// Placing

void CKestruneView::OnPlaceMouseMove(POINT point) {
  if (!m_pCarried) return;
  const POINT pt = SnappedPoint(point);
  // A grid point already taken keeps the preview where it was.
  if (CDataModel* pModel = GetModel())
    for (const auto& pSymbol : pModel->m_symbols)
      if (pSymbol->m_ptPos == pt) return;
  m_pCarried->MoveTo(pt.x, pt.y);
  m_pWnd->Invalidate(false);
}

// A drawing saved as a macro file sits inside one more macro, the document's: there it
// holds one level of macros less, so that every save reads back.
bool CKestruneView::DrawingCanHoldCarriedMacro() const {
  const auto* pMacro = dynamic_cast<const CMacroSymbol*>(m_pCarried.get());
  return pMacro == nullptr || DrawingCanHoldMacro(*pMacro);
}

bool CKestruneView::DrawingCanHoldMacro(const CMacroSymbol& macro) const {
  if (m_pDoc == nullptr) return true;
  const int nLevels = CMacroSymbol::kMaxMacroNesting - (m_pDoc->WritesMacroFile() ? 1 : 0);
  return MacroNestingDepth(macro) <= nLevels;
}

void CKestruneView::OnPlaceButtonDown(POINT point) {
  CDataModel* pModel = GetModel();
  if (!m_pCarried || pModel == nullptr) return;
  // The copy lands on the click point itself (not the snapped preview), so that is
  // where the bodies are checked.
  const POINT ptPreview = m_pCarried->m_ptPos;
  m_pCarried->MoveTo(point.x, point.y);
  if (m_pCarried->m_nKind != KIND_TEXT) {
    RECT body{};
    m_pCarried->GetBodyRect(body);
    if (pModel->OverlapsSymbol(m_pCarried.get(), body)) {
      m_pCarried->MoveTo(ptPreview.x, ptPreview.y);
      m_pWnd->MessageBeep();
      return;
    }
  }
  if (!DrawingCanHoldCarriedMacro()) {
    m_pCarried->MoveTo(ptPreview.x, ptPreview.y);
    m_pWnd->MessageBeep();
    return;
  }
  pModel->m_symbols.push_back(CopySymbol(*m_pCarried));
  SetModified();
  m_pWnd->Invalidate(true);
}

// ---------------------------------------------------------------------------
// Cursors

bool CKestruneView::PlaceCursor() {
  CDataModel* pModel = GetModel();
  if (!m_pCarried || m_pCarried->m_nKind == KIND_TEXT || pModel == nullptr) return false;
  RECT body{};
  m_pCarried->GetBodyRect(body);
  if (!pModel->OverlapsSymbol(m_pCarried.get(), body)) return false;
  m_pWnd->SetCursor(IDC_CURSOR_FORBIDDEN);
  return true;
}

bool CKestruneView::SelectCursor() {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return false;
  if (m_bGroupDrag) {
    if (!pModel->SelectionCollides()) return false;
    m_pWnd->SetCursor(IDC_CURSOR_FORBIDDEN);
    return true;
  }
  if (m_pDragged != nullptr) {
    if (DraggedTouchesOther()) {
      m_pWnd->SetCursor(IDC_CURSOR_FORBIDDEN);
      return true;
    }
    if (m_bCopying) {
      m_pWnd->SetCursor(IDC_CURSOR_COPY);
      return true;
    }
  }
  return false;
}
