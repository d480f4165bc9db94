// Undo and Redo of the Edit menu, as a command target of their own: whatever the mouse was
// doing is given up first, then the document's history plays one step; the simulation goes
// on from the values the symbols hold. The menu items name what they will undo or redo.
#pragma once

#include "platform/command.h"
#include "platform/geometry.h"

class CKestruneView;
class CWnd;

class CUndoCommands : public CCmdTarget {
 public:
  CUndoCommands(CKestruneView& view, CWnd* pWnd);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  void OnEditUndo();
  void OnEditRedo();

 private:
  // What the frame held may have moved or gone: the selection ends.
  void AfterHistoryStep();

  CKestruneView& m_view;
  CWnd* m_pWnd;
};
