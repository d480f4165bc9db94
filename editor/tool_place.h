// The placing tool: the prototype carried by a symbol tool, the text tool or the macro tool
// follows the mouse, snapped to the grid, and every click places a copy of it into the
// circuit (refused with a beep where its body would touch another symbol's).
//
// Mode: MODE_PLACE. The prototype itself belongs to the view (it survives the Delete key).
#pragma once

#include "editor/view_tool.h"

class CLogicSymbol;
class CToolHost;

class CPlaceTool : public CViewTool {
 public:
  explicit CPlaceTool(CToolHost& host) : m_host(host) {}

  int GetMode() const override { return MODE_PLACE; }
  void OnLButtonDown(UINT nFlags, POINT point) override;
  void OnMouseMove(UINT nFlags, POINT point) override;
  bool OnSetCursor() override;

 private:
  // A copy of the prototype joins the circuit: the tool's edit.
  void PlaceCopy();
  // False when the carried macro would nest the drawing's macros too deep for its file.
  bool DrawingCanHoldCarriedMacro() const;

  CToolHost& m_host;
};
