// Placing copies of the carried prototype.
#include "editor/tool_place.h"

#include "document/undo_history.h"
#include "editor/canvas_extent.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "editor/tool_host.h"
#include "model/data_model.h"
#include "model/symbol_kind_registry.h"
#include "resources/ids.h"
#include "symbols/macro_symbol.h"

// The carried prototype serves as both the moving preview and the trial body for a click. Mouse
// moves put it on snapped points; a click moves it to the exact click point, checks it there, and
// either puts it back with a refusal or copies it into the circuit from where it stands.
void CPlaceTool::OnMouseMove(UINT /*nFlags*/, POINT point) {
  CLogicSymbol* pCarried = m_host.CarriedSymbol();
  if (pCarried == nullptr) return;
  const POINT pt = m_host.Snap(point);
  // A grid point already taken keeps the preview where it was.
  if (CDataModel* pModel = m_host.GetModel())
    for (const auto& pSymbol : pModel->GetSymbols())
      if (pSymbol->Pos() == pt) return;
  pCarried->MoveTo(pt.x, pt.y);
  m_host.Invalidate(false);
}

void CPlaceTool::OnLButtonDown(UINT /*nFlags*/, POINT point) {
  CDataModel* pModel = m_host.GetModel();
  CLogicSymbol* pCarried = m_host.CarriedSymbol();
  if (pCarried == nullptr || pModel == nullptr) return;
  // The copy lands on the click point itself (not the snapped preview), so that is
  // where the bodies are checked.
  const POINT ptPreview = pCarried->Pos();
  pCarried->MoveTo(point.x, point.y);
  // Text skips the overlap test, so it may land on a symbol, but the two checks below still apply
  // to it.
  if (pCarried->Kind() != KIND_TEXT) {
    RECT body{};
    pCarried->GetBodyRect(body);
    if (pModel->OverlapsSymbol(pCarried, body)) {
      pCarried->MoveTo(ptPreview.x, ptPreview.y);
      m_host.Refuse(kCannotPlaceTouching);
      return;
    }
  }
  if (LiesBeforeFirstGridPoint(*pCarried)) {
    pCarried->MoveTo(ptPreview.x, ptPreview.y);
    m_host.Refuse(kCannotPlaceOutside);
    return;
  }
  if (!DrawingCanHoldCarriedMacro()) {
    pCarried->MoveTo(ptPreview.x, ptPreview.y);
    m_host.Refuse(kMacroTooDeepToPlace);
    return;
  }
  PlaceCopy();
}

void CPlaceTool::PlaceCopy() {
  CUndoStep step(m_host.GetUndoHistory(), UNDO_PLACE);
  // The copy takes the prototype's current position, so the click handler must have moved it
  // first.
  m_host.GetModel()->AddSymbol(CopySymbol(*m_host.CarriedSymbol()));
  m_host.SetModified();
  m_host.Invalidate(true);
}

bool CPlaceTool::DrawingCanHoldCarriedMacro() const {
  const auto* pMacro = dynamic_cast<const CMacroSymbol*>(m_host.CarriedSymbol());
  // A prototype that is no macro, or none at all, gives a null cast and passes.
  return pMacro == nullptr || m_host.DrawingCanHoldMacro(*pMacro);
}

bool CPlaceTool::OnSetCursor() {
  CDataModel* pModel = m_host.GetModel();
  CLogicSymbol* pCarried = m_host.CarriedSymbol();
  if (pCarried == nullptr || pCarried->Kind() == KIND_TEXT || pModel == nullptr) return false;
  RECT body{};
  pCarried->GetBodyRect(body);
  // This tests the preview's position, whereas a click tests the click point, so the cursor shown
  // and the click's outcome can differ.
  if (pModel->OverlapsSymbol(pCarried, body)) {
    m_host.ShowCursor(IDC_CURSOR_FORBIDDEN);
    return true;
  }
  const CSymbolKindInfo* pKind = pCarried->KindInfo();
  if (pKind == nullptr || pKind->nPlaceCursor == 0) return false;
  m_host.ShowCursor(static_cast<int>(pKind->nPlaceCursor));
  return true;
}
