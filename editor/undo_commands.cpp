#include "editor/undo_commands.h"

#include <algorithm>
#include <string>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "model/data_model.h"
#include "resources/command_table.h"
#include "resources/ids.h"

CUndoCommands::CUndoCommands(CKestruneView& view, CWnd* pWnd) : m_view(view), m_pWnd(pWnd) {}

bool CUndoCommands::OnCommand(UINT nID) {
  switch (nID) {
    case ID_EDIT_UNDO: OnEditUndo(); break;
    case ID_EDIT_REDO: OnEditRedo(); break;
    default: return false;
  }
  m_view.SettleAfterCommand();
  return true;
}

// "&Deshacer mover\tCtrl+Z": the item names what it will undo before its key, and reads as
// its row of the command table has it when there is nothing to undo.
bool CUndoCommands::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  if (pCmdUI->m_nID != ID_EDIT_UNDO && pCmdUI->m_nID != ID_EDIT_REDO) return false;
  const bool bUndo = pCmdUI->m_nID == ID_EDIT_UNDO;
  const CUndoHistory* pHistory = m_view.GetUndoHistory();
  const bool bCan = pHistory != nullptr && (bUndo ? pHistory->CanUndo() : pHistory->CanRedo());
  pCmdUI->Enable(bCan);
  std::string text = GetCommandMenuText(pCmdUI->m_nID);
  if (bCan) {
    const size_t nKey = std::min(text.find('\t'), text.size());
    text.insert(nKey, std::string(" ") + UndoActionName(bUndo ? pHistory->GetUndoAction() : pHistory->GetRedoAction()));
  }
  pCmdUI->SetText(text);
  return true;
}

void CUndoCommands::OnEditUndo() {
  // A drag, a band or a carried paste is given up first: it leaves no step.
  m_view.GetTool().Cancel();
  CKestruneDoc* pDoc = m_view.GetDocument();
  if (pDoc == nullptr || !pDoc->Undo()) {
    m_view.Refuse(kNothingToUndo);
    return;
  }
  AfterHistoryStep();
}

void CUndoCommands::OnEditRedo() {
  m_view.GetTool().Cancel();
  CKestruneDoc* pDoc = m_view.GetDocument();
  if (pDoc == nullptr || !pDoc->Redo()) {
    m_view.Refuse(kNothingToRedo);
    return;
  }
  AfterHistoryStep();
}

void CUndoCommands::AfterHistoryStep() {
  if (CDataModel* pModel = m_view.GetModel()) pModel->SelectAll(FALSE);
  m_view.Frame().Hide();
  m_view.Features().TextFormat().SyncFaceBox();
  m_pWnd->Invalidate(true);
}
