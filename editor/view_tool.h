// One tool of the view: what the left button, the mouse, the keys and the cursor do on the
// canvas in one mode of the editor.
//
// The view holds exactly one active tool and hands it the window's events. Every point a
// tool sees or gives back is in drawing coordinates: the view converts window points in
// one place (CKestruneView::ToDrawing / ToWindow), so that a scrolled or zoomed canvas
// changes no tool. A tool reaches the circuit, the window and the editor state it shares
// with the others (the carried prototype, the selection frame) only through its CToolHost.
//
// To add a tool: derive from CViewTool, give it a mode code, handle the events it needs,
// and let a command of the view make it active (CKestruneView::UseTool). See
// doc/architecture.md.
#pragma once

#include "platform/dc.h"
#include "platform/geometry.h"

class CCircuitPainter;
class CDataModel;
class CLogicSymbol;

// Editor modes: the code GetMode() reports. The simulation steps only in MODE_SELECT, and
// the codes are chosen so that no mode is 0.
enum EditorMode : int {
  MODE_SELECT = 1,
  MODE_BAND = 2,
  MODE_PLACE = 4,
  MODE_LINK_FROM = 5,
  MODE_LINK_TO = 6,
  MODE_DELETE_SYMBOL = 8,
  MODE_DELETE_LINK = 9,
  MODE_PROBE = 10,
};

class CViewTool {
 public:
  virtual ~CViewTool() = default;

  // The mode the tool is in now (a tool may move between modes, e.g. select and band).
  virtual int GetMode() const = 0;

  virtual void OnLButtonDown(UINT nFlags, POINT point) = 0;
  virtual void OnLButtonUp(UINT /*nFlags*/, POINT /*point*/) {}
  virtual void OnMouseMove(UINT /*nFlags*/, POINT /*point*/) {}
  // A key the tool handles itself; false leaves it to the view (Delete, Escape).
  virtual bool OnKeyDown(UINT /*nChar*/) { return false; }
  // Sets the cursor the tool shows here; false leaves the window's arrow.
  virtual bool OnSetCursor() { return false; }
  // Paints what the tool shows above the circuit, with the cursor at ptCursor. True when
  // it painted something that takes the place of the selection frame.
  // The painter is the canvas's: a link drawn through it takes the lanes after the circuit's.
  virtual bool PaintOverlay(CCircuitPainter& /*painter*/, POINT /*ptCursor*/) { return false; }

  // Ends what the mouse was doing before Escape, another tool or a dialog takes over: a
  // drag is undone, a band dropped, a link in progress abandoned. The tool stays usable.
  virtual void Cancel() {}
  // True while a drag or band is open: the view holds the mouse capture meanwhile.
  virtual bool HoldsMouse() const { return false; }
  // The circuit lost symbols the tool may refer to (or was replaced): every reference that
  // is no longer part of pModel is let go, without touching the circuit.
  // The symbol is about to leave the circuit (null: the whole circuit goes): the tool
  // lets go of whatever it holds of it.
  virtual void OnSymbolRemoving(const CLogicSymbol* /*pSymbol*/) {}
};
