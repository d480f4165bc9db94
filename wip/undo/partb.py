import re
def sub(p, old, new, count=1):
    s=open(p).read()
    assert old in s, (p, old[:70])
    s=s.replace(old,new,count); open(p,'w').write(s)

# ---- document
sub('document/kestrune_doc.h','#include "document/../model/data_model.h"' if False else '#include "model/data_model.h"','#include "document/undo_history.h"\n#include "model/data_model.h"')
sub('document/kestrune_doc.h','''  // Told after a save changed the path name''','''  // The undo history of the document's circuit (it listens to whatever circuit the
  // document holds). Undo and Redo play one step back or forth on the circuit; the
  // modified flag follows: cleared exactly when they lead back to the last saved state.
  CUndoHistory& GetUndoHistory() { return m_undoHistory; }
  bool Undo();
  bool Redo();
  // Told after a save changed the path name''')
sub('document/kestrune_doc.h','''  CCircuitWatch m_circuitWatch{*this};''','''  CCircuitWatch m_circuitWatch{*this};
  CUndoHistory m_undoHistory;''')
sub('document/kestrune_doc.cpp','''CKestruneDoc::CKestruneDoc() { m_circuitListeners.push_back(&m_circuitWatch); }''','''CKestruneDoc::CKestruneDoc() {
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
}''')
sub('document/kestrune_doc.cpp','''  SetCircuit(std::make_shared<CDataModel>());
  m_movedContactors.clear();''','''  SetCircuit(std::make_shared<CDataModel>());
  m_undoHistory.Clear();
  m_undoHistory.MarkSaved();
  m_movedContactors.clear();''')
sub('document/kestrune_doc.cpp','''  if (m_bHeaderRefused) m_strRefusedPath = path;
  CopyMacroFields();''','''  if (m_bHeaderRefused) m_strRefusedPath = path;
  CopyMacroFields();
  m_undoHistory.Clear();
  m_undoHistory.MarkSaved();''')
sub('document/kestrune_doc.cpp','''  SetModifiedFlag(false);
  return true;
}

bool CKestruneDoc::WritesMacroFile() const {''','''  SetModifiedFlag(false);
  m_undoHistory.MarkSaved();
  return true;
}

bool CKestruneDoc::WritesMacroFile() const {''')
sub('document/kestrune_doc.cpp','''  m_pMacroSymbol.reset();  // the circuit it wrapped stays the document's
  if (m_bMacroMode) return true;''','''  m_pMacroSymbol.reset();  // the circuit it wrapped stays the document's
  // Macro mode puts the document in another state: nothing before it is undone.
  m_undoHistory.Clear();
  if (m_bMacroMode) return true;''')
sub('document/kestrune_doc.cpp','''  for (CLogicSymbol* pOwner : outputOwners) moveTo(pOwner, rcFrame.right);
  return true;''','''  for (CLogicSymbol* pOwner : outputOwners) moveTo(pOwner, rcFrame.right);
  m_undoHistory.Clear();
  return true;''')
sub('document/kestrune_doc.cpp','''  m_movedContactors.clear();
}

std::unique_ptr<CMacroSymbol> CKestruneDoc::LoadMacroFile''','''  m_movedContactors.clear();
  m_undoHistory.Clear();
}

std::unique_ptr<CMacroSymbol> CKestruneDoc::LoadMacroFile''')

# ---- symbols: which right-click actions are edits
sub('model/logic_symbol.h','''  virtual BOOL Activate(CDialogHost& host);''','''  virtual BOOL Activate(CDialogHost& host);
  // The right-button action edits what the symbol stores through a dialog (an edit the
  // user can undo), rather than flipping a value for the simulation.
  virtual bool ActivateEdits() const { return false; }''')
for p in ['symbols/symbol_pulse.h','symbols/symbol_decoder4.h']:
    sub(p,'''  BOOL Activate(CDialogHost& host) override;''','''  BOOL Activate(CDialogHost& host) override;
  bool ActivateEdits() const override { return true; }''')

# ---- view
sub('editor/kestrune_view.h','''  void SetModified();''','''  void SetModified();
  // One user edit is one step of the document's undo history.
  void BeginEdit(int nAction);
  void EndEdit();
  void DiscardEdit();
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateUndoRedo(CCmdUI* pCmdUI);''')
sub('editor/view.cpp','''void CKestruneView::SetModified() { m_pDoc->SetModifiedFlag(true); }''','''void CKestruneView::SetModified() { m_pDoc->SetModifiedFlag(true); }

void CKestruneView::BeginEdit(int nAction) {
  if (m_pDoc != nullptr) m_pDoc->GetUndoHistory().BeginStep(static_cast<UndoAction>(nAction));
}

void CKestruneView::EndEdit() {
  if (m_pDoc != nullptr) m_pDoc->GetUndoHistory().EndStep();
}

void CKestruneView::DiscardEdit() {
  if (m_pDoc != nullptr) m_pDoc->GetUndoHistory().DiscardStep();
}

// Whatever the mouse was doing is given up first; the frame goes, since what it framed
// may have moved or gone. The simulation goes on from the values the symbols hold.
void CKestruneView::OnEditUndo() {
  LeaveCurrentOperation();
  if (m_pDoc == nullptr || !m_pDoc->Undo()) {
    m_pWnd->MessageBeep();
    return;
  }
  m_bSelectionShown = FALSE;
  StopAnts();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnEditRedo() {
  LeaveCurrentOperation();
  if (m_pDoc == nullptr || !m_pDoc->Redo()) {
    m_pWnd->MessageBeep();
    return;
  }
  m_bSelectionShown = FALSE;
  StopAnts();
  m_pWnd->Invalidate(true);
}

// The item names what it will undo or redo: "&Deshacer mover\\tCtrl+Z".
void CKestruneView::OnUpdateUndoRedo(CCmdUI* pCmdUI) {
  if (m_pDoc == nullptr) {
    pCmdUI->Enable(false);
    return;
  }
  const CUndoHistory& history = m_pDoc->GetUndoHistory();
  const bool bUndo = pCmdUI->m_nID == ID_EDIT_UNDO;
  const bool bCan = bUndo ? history.CanUndo() : history.CanRedo();
  pCmdUI->Enable(bCan);
  std::string text = bUndo ? "&Deshacer" : "&Rehacer";
  if (bCan) text += std::string(" ") + UndoActionName(bUndo ? history.GetUndoAction() : history.GetRedoAction());
  pCmdUI->SetText(text + (bUndo ? "\\tCtrl+Z" : "\\tCtrl+Y"));
}''')
sub('editor/view.cpp','''      case ID_CREATE_MACRO: OnCreateMacro(); break;''','''      case ID_CREATE_MACRO: OnCreateMacro(); break;
      case ID_EDIT_UNDO: OnEditUndo(); break;
      case ID_EDIT_REDO: OnEditRedo(); break;''')
sub('editor/view.cpp','''    case ID_CREATE_MACRO: OnUpdateCreateMacro(pCmdUI); return true;''','''    case ID_CREATE_MACRO: OnUpdateCreateMacro(pCmdUI); return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: OnUpdateUndoRedo(pCmdUI); return true;''')
# selection
p='editor/view_selection.cpp'
sub(p,'''      if (bCtrl) pModel->MergeDuplicate(pModel->DuplicateSelection(KestruneClassRegistry()));''','''      BeginEdit(bCtrl ? UNDO_COPY : UNDO_MOVE);
      if (bCtrl) pModel->MergeDuplicate(pModel->DuplicateSelection(KestruneClassRegistry()));''')
sub(p,'''  if (CLogicSymbol* pHit = pModel->HitTestSymbol(point.x, point.y)) {
    if (bCtrl) {''','''  if (CLogicSymbol* pHit = pModel->HitTestSymbol(point.x, point.y)) {
    BeginEdit(bCtrl ? UNDO_COPY : UNDO_MOVE);
    if (bCtrl) {''')
sub(p,'''    m_bGroupDrag = FALSE;
    m_bCopying = FALSE;
    m_nMode = MODE_SELECT;
  } else if (m_pDragged != nullptr) {''','''    m_bGroupDrag = FALSE;
    m_bCopying = FALSE;
    m_nMode = MODE_SELECT;
    EndEdit();  // a refused drop has already discarded its step
  } else if (m_pDragged != nullptr) {''')
sub(p,'''    m_pWnd->Invalidate(true);
    SetModified();
  }
}''','''    m_pWnd->Invalidate(true);
    SetModified();
    EndEdit();
  }
}''')
sub(p,'''      pModel->MoveSymbol(m_pDragged, back.x, back.y);
    }
    m_pDragged = nullptr;''','''      pModel->MoveSymbol(m_pDragged, back.x, back.y);
    }
    m_pDragged = nullptr;
    DiscardEdit();  // everything is back: no step''')
sub(p,'''    m_bGroupDrag = FALSE;
    m_bCopying = FALSE;
    m_bPasting = FALSE;
  }
}''','''    m_bGroupDrag = FALSE;
    m_bCopying = FALSE;
    m_bPasting = FALSE;
    DiscardEdit();  // everything is back: no step
  }
}''')
sub(p,'''  if (m_pDragged != nullptr) CancelDrag();
  if (CDataModel* pModel = GetModel()) pModel->DeleteSelection();''','''  if (m_pDragged != nullptr) CancelDrag();
  EndEdit();  // what a group drag did so far is a step of its own
  BeginEdit(UNDO_DELETE);
  if (CDataModel* pModel = GetModel()) pModel->DeleteSelection();
  EndEdit();''')
sub(p,'''  if (pModel->DeleteSymbol(pHit)) {
    SetModified();''','''  BeginEdit(UNDO_DELETE);
  const BOOL bDeleted = pModel->DeleteSymbol(pHit);
  EndEdit();
  if (bDeleted) {
    SetModified();''')
sub(p,'''  if (!pHit->Activate(*m_pDialogs)) return;''','''  if (pHit->ActivateEdits()) {
    BOOL bChanged = FALSE;
    BeginEdit(UNDO_PROPERTIES);
    pModel->ChangeSymbol(*pHit, [&](CLogicSymbol& symbol) { bChanged = symbol.Activate(*m_pDialogs); });
    EndEdit();
    if (!bChanged) return;
  } else {
    if (!pHit->Activate(*m_pDialogs)) return;
    // A flipped bit is the simulation's business, not an edit: no step, but no undo
    // leads back to the saved drawing any more.
    m_pDoc->GetUndoHistory().ForgetSavedState();
  }''')
# tools
sub('editor/view_tools.cpp','''  pModel->AddSymbol(CopySymbol(*m_pCarried));''','''  BeginEdit(UNDO_PLACE);
  pModel->AddSymbol(CopySymbol(*m_pCarried));
  EndEdit();''')
# wiring
sub('editor/view_wiring.cpp','''  pModel->AddLink(m_pLinkFrom, pContact);''','''  BeginEdit(UNDO_LINK);
  pModel->AddLink(m_pLinkFrom, pContact);
  EndEdit();''')
sub('editor/view_wiring.cpp','''  pModel->DeleteLinksOf(pContact);''','''  BeginEdit(UNDO_DELETE_LINK);
  pModel->DeleteLinksOf(pContact);
  EndEdit();''')
# text format: every command is one step
sub('editor/view_text_format.cpp','''bool CKestruneView::OnTextFormatCommand(UINT nID) {
  switch (nID) {''','''bool CKestruneView::OnTextFormatCommand(UINT nID) {
  if (IsDragging()) return RunTextFormatCommand(nID);  // the drag's step stays open
  BeginEdit(UNDO_FORMAT);
  const bool bHandled = RunTextFormatCommand(nID);
  if (bHandled)
    EndEdit();
  else
    DiscardEdit();
  return bHandled;
}

bool CKestruneView::RunTextFormatCommand(UINT nID) {
  switch (nID) {''')
sub('editor/kestrune_view.h','''  bool OnTextFormatCommand(UINT nID);''','''  bool OnTextFormatCommand(UINT nID);
  bool RunTextFormatCommand(UINT nID);''')
sub('editor/view_text_format.cpp','''    if (!ChangeSelectedFonts(pModel, m_pWnd, apply)) return;
    SetModified();''','''    BeginEdit(UNDO_FORMAT);
    const bool bChanged = ChangeSelectedFonts(pModel, m_pWnd, apply);
    EndEdit();
    if (!bChanged) return;
    SetModified();''')
# clipboard
sub('editor/view_clipboard.cpp','''  OnEditCopy();
  if (CDataModel* pModel = GetModel()) pModel->DeleteSelection();''','''  OnEditCopy();
  BeginEdit(UNDO_CUT);
  if (CDataModel* pModel = GetModel()) pModel->DeleteSelection();
  EndEdit();''')
sub('editor/view_clipboard.cpp','''  pModel->MergeDuplicate(std::move(pPasted));''','''  BeginEdit(UNDO_PASTE);  // kept by the drop, discarded by a cancel
  pModel->MergeDuplicate(std::move(pPasted));''')
sub('editor/view_clipboard.cpp','''  m_bPasting = FALSE;
  m_bGroupDrag = FALSE;
  m_bCopying = FALSE;
  m_nMode = MODE_SELECT;
  SetModified();''','''  m_bPasting = FALSE;
  m_bGroupDrag = FALSE;
  m_bCopying = FALSE;
  m_nMode = MODE_SELECT;
  EndEdit();
  SetModified();''')
# command ui text
sub('platform/command.h','''  void SetCheck(int nCheck = 1) {
    m_nCheck = nCheck;
    m_bHandled = true;
  }''','''  void SetCheck(int nCheck = 1) {
    m_nCheck = nCheck;
    m_bHandled = true;
  }
  // A menu item's text that names what the command will do ("&Deshacer mover\\tCtrl+Z").
  std::string m_strText;
  void SetText(const std::string& text) { m_strText = text; }''')
sub('platform/command.h','''#include "platform/geometry.h"''','''#include <string>

#include "platform/geometry.h"''')
# resources
sub('resources/ids.h','''constexpr UINT ID_EDIT_UNDO = 57643;''','''constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;''')
sub('resources/menu_resource.cpp','''Item("&Deshacer\\tCtrl+Z", ID_EDIT_UNDO),''','''Item("&Deshacer\\tCtrl+Z", ID_EDIT_UNDO),
                                          Item("&Rehacer\\tCtrl+Y", ID_EDIT_REDO),''')
sub('resources/menu_resource.cpp','''      {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},''','''      {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
      {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},
      {FVIRTKEY | FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},''')
sub('resources/string_table.cpp','''    {ID_EDIT_UNDO, "Deshacer la última acción\\nDeshacer"},''','''    {ID_EDIT_UNDO, "Deshacer la última acción\\nDeshacer"},
    {ID_EDIT_REDO, "Rehacer la última acción deshecha\\nRehacer"},''')
