// Deleting single symbols.
#include "editor/tool_delete_symbol.h"

#include "document/undo_history.h"
#include "editor/refusal_messages.h"
#include "editor/tool_host.h"
#include "model/data_model.h"
#include "resources/ids.h"

// A click hit-tests the circuit at its point, refuses when no model or symbol is there, and
// otherwise deletes the symbol within one undo step.
void CDeleteSymbolTool::OnLButtonDown(UINT /*nFlags*/, POINT point) {
  CDataModel* pModel = m_host.GetModel();
  CLogicSymbol* pHit = pModel != nullptr ? pModel->HitTestSymbol(point.x, point.y) : nullptr;
  if (pHit == nullptr) {
    m_host.Refuse(kNoSymbolHere);
    return;
  }
  DeleteSymbol(pHit);
}

void CDeleteSymbolTool::DeleteSymbol(CLogicSymbol* pSymbol) {
  bool bDeleted = false;
  {
    CUndoStep step(m_host.GetUndoHistory(), UNDO_DELETE);
    bDeleted = m_host.DeleteCircuitSymbol(pSymbol) != FALSE;
  }
  // A deletion that reports FALSE leaves the modified mark and the window as they were.
  if (bDeleted) {
    m_host.SetModified();
    m_host.Invalidate(true);
  }
}

bool CDeleteSymbolTool::OnSetCursor() {
  m_host.ShowCursor(IDC_CURSOR_DELETE);
  return true;
}
