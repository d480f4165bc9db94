// Escape, the Delete key, the right button, and the frame around a dropped symbol.
#include <cstdint>
#include <memory>
#include <vector>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "editor/tool_select.h"
#include "editor/tool_state.h"
#include "model/data_model.h"
#include "symbols/macro_symbol.h"

void CKestruneView::SelectSymbol(CLogicSymbol* pSymbol) {
  RECT body{};
  pSymbol->GetBodyRect(body);
  InflateRect(&body, 5, 5);
  pSymbol->SetSelected(TRUE);
  m_frame.Show(body);
}

// ---------------------------------------------------------------------------
// Cancelling and deleting

void CKestruneView::OnEscape() {
  DiscardCarried();
  // A drag is undone even with a prototype still carried (it survives the Delete key):
  // the dragged symbols must not stay where they were refused. A band is dropped with
  // its frame, a link in progress is abandoned.
  m_pTool->Cancel();
  m_nToolKind = 0;
  m_pWnd->Invalidate(true);
  // A refused drop of the selection tool ends here too: that tool, cancelled, stays.
  if (AsSelectTool(*m_pTool) == nullptr) UseTool(std::make_unique<CSelectTool>(*this));
  SyncCapture();
}

// Delete also ends the tool in use as Escape does (its prototype goes, its button comes
// up): what is left is the selection tool, whole, and no ghost of a prototype.
void CKestruneView::OnDeleteSelection() {
  // A single drag is undone first: its symbol (or fresh copy) may be selected or not, and
  // must neither be deleted under the mouse nor stay half-moved. A group drag deletes
  // what it moves: the selection (for a copy-drag, the copies). A carried paste is only
  // abandoned: the drawing and its selection stay as they were before it.
  CSelectTool* pSelect = AsSelectTool(*m_pTool);
  if (pSelect != nullptr && pSelect->IsPasting()) {
    pSelect->Cancel();
    SyncCapture();
    return;
  }
  if (pSelect != nullptr) pSelect->CancelSingleDrag();
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && pModel->CountSelected() > 0) SetModified();
  // What a group drag did so far is a step of its own.
  CUndoHistory* pHistory = GetUndoHistory();
  if (pHistory != nullptr) pHistory->EndStep();
  {
    CUndoStep step(pHistory, UNDO_DELETE);
    DeleteCircuitSelection();
  }
  DiscardCarried();
  m_nToolKind = 0;
  // A fresh selection tool: no group drag, band or link in progress goes on.
  UseTool(std::make_unique<CSelectTool>(*this));
  m_frame.Hide();
  m_pWnd->Invalidate(true);
  SyncCapture();
}

// ---------------------------------------------------------------------------
// Right button

void CKestruneView::OnRButtonDown(UINT /*nFlags*/, POINT point) {
  point = m_viewport.ToDrawing(point);
  // The symbol's action may open a dialog, which would swallow the drag's release (and a
  // view without a dialog host can show none).
  if (m_pTool->HoldsMouse()) {
    Refuse(kNotWhileDragging);
    return;
  }
  CDataModel* pModel = GetModel();
  CLogicSymbol* pHit = pModel != nullptr ? pModel->HitTestSymbol(point.x, point.y) : nullptr;
  if (pHit == nullptr) return;
  if (m_pDialogs == nullptr) {
    Refuse(kNoDialogsHere);
    return;
  }
  if (!ActivateSymbol(*pModel, *pHit)) return;
  if (auto* pMacro = dynamic_cast<CMacroSymbol*>(pHit)) m_features.Macros().OpenMacroViewer(*pMacro);
  SetModified();
  m_pWnd->Invalidate(true);
}

// A pulse interval or a decoder value set through its dialog is an edit, one step of the
// history. A flipped data bit is the simulation's business: no step, but no undo leads
// back to the saved drawing any more.
bool CKestruneView::ActivateSymbol(CDataModel& model, CLogicSymbol& symbol) {
  if (symbol.ActivateEdits()) {
    BOOL bChanged = FALSE;
    CUndoStep step(GetUndoHistory(), UNDO_PROPERTIES);
    model.ChangeSymbol(symbol, [&](CLogicSymbol& s) { bChanged = s.Activate(*m_pDialogs); });
    return bChanged != FALSE;
  }
  // A macro's action opens its viewer and changes nothing it stores.
  if (dynamic_cast<CMacroSymbol*>(&symbol) != nullptr) return symbol.Activate(*m_pDialogs) != FALSE;
  const std::vector<uint8_t> before = CUndoHistory::StoredFields(symbol);
  if (!symbol.Activate(*m_pDialogs)) return false;
  if (CUndoHistory* pHistory = GetUndoHistory(); pHistory != nullptr && CUndoHistory::StoredFields(symbol) != before)
    pHistory->ForgetSavedState();
  return true;
}
