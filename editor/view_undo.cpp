// Undo and Redo of the Edit menu.
#include <string>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "model/data_model.h"
#include "resources/ids.h"

void CKestruneView::OnEditUndo() {
  // A drag, a band or a carried paste is given up first: it leaves no step.
  LeaveCurrentOperation();
  if (m_pDoc == nullptr || !m_pDoc->Undo()) {
    Refuse(kNothingToUndo);
    return;
  }
  // What the frame held may have moved or gone.
  if (CDataModel* pModel = GetModel()) pModel->SelectAll(FALSE);
  m_frame.Hide();
  SyncFaceBox();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnEditRedo() {
  LeaveCurrentOperation();
  if (m_pDoc == nullptr || !m_pDoc->Redo()) {
    Refuse(kNothingToRedo);
    return;
  }
  if (CDataModel* pModel = GetModel()) pModel->SelectAll(FALSE);
  m_frame.Hide();
  SyncFaceBox();
  m_pWnd->Invalidate(true);
}

// "&Deshacer mover\tCtrl+Z": the item names what it will undo, and reads as the menu
// resource has it when there is nothing to undo.
void CKestruneView::OnUpdateUndoRedo(CCmdUI* pCmdUI) {
  const bool bUndo = pCmdUI->m_nID == ID_EDIT_UNDO;
  const CUndoHistory* pHistory = GetUndoHistory();
  const bool bCan = pHistory != nullptr && (bUndo ? pHistory->CanUndo() : pHistory->CanRedo());
  pCmdUI->Enable(bCan);
  std::string text = bUndo ? "&Deshacer" : "&Rehacer";
  if (bCan) text += std::string(" ") + UndoActionName(bUndo ? pHistory->GetUndoAction() : pHistory->GetRedoAction());
  pCmdUI->SetText(text + (bUndo ? "\tCtrl+Z" : "\tCtrl+Y"));
}
