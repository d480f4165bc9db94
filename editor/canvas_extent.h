// The drawing's extent and the canvas that scrolls over it. The canvas covers every
// symbol (a file may hold some at negative coordinates), a margin of one grid cell beyond
// them (what "Ver todo el dibujo" shows around the drawing, so that the fitted drawing
// needs no scroll bar), and at least the window's own area from the origin; the scroll
// bars run over it.
#pragma once

#include <cstdint>

#include "model/circuit_listener.h"
#include "model/grid.h"
#include "platform/geometry.h"

class CDataModel;
class CLogicSymbol;

constexpr SIZE CANVAS_MARGIN{GRID_STEP_X, GRID_STEP_Y};
// Pictures of the drawing (printed, exported, rendered by the command line) keep the two
// grid cells around it they have always had.
constexpr SIZE PICTURE_MARGIN{2 * GRID_STEP_X, 2 * GRID_STEP_Y};

// The grid's first point, where its lines start: no symbol's anchor may be dropped left
// of or above it (a symbol there would reach past the drawing's top-left corner).
constexpr POINT FIRST_GRID_POINT{GRID_ORIGIN_X, GRID_ORIGIN_Y};

// What a symbol paints: its picture, its body and its contact dots (a label: its text).
RECT SymbolExtent(const CLogicSymbol& symbol);
// Every symbol's extent together; empty for an empty (or absent) circuit.
RECT DrawingExtent(const CDataModel* pCircuit);
// A circuit's drawing extent kept up to date from what the circuit tells its listeners,
// so that a paint, a scroll or a mouse move does not walk every symbol. Additions and moves
// widen it; only a symbol that leaves (or changes at) the extent's edge makes it be
// counted again, once, when it is next asked for.
class CDrawingExtentWatch : public CCircuitListener {
 public:
  // DrawingExtent(pCircuit), for the circuit this watch listens to.
  const RECT& Of(const CDataModel* pCircuit);

  void OnSymbolAdded(CLogicSymbol& symbol, size_t nIndex) override;
  void OnSymbolRemoving(CLogicSymbol& symbol, size_t nIndex) override;
  void OnSymbolMoved(CLogicSymbol& symbol, int dx, int dy) override;
  void OnSymbolChanging(CLogicSymbol& symbol) override;
  void OnSymbolChanged(CLogicSymbol& symbol) override;
  void OnCircuitReplacing(CDataModel& circuit) override;

 private:
  void Widen(const RECT& rcSymbol);
  // A symbol whose extent was rcSymbol moved by (dx, dy) leaves its place: when that
  // reached the drawing's edge, the extent may shrink.
  void Leave(const RECT& rcSymbol, int64_t dx = 0, int64_t dy = 0);

  const CDataModel* m_pCircuit = nullptr;  // whose extent m_rcExtent is; null: count again
  RECT m_rcExtent{};
};

// The canvas over a drawing extent for a window that shows sizeShown drawing units: from
// the origin (or the drawing's left/top edge less the margin, when the drawing reaches
// left of or above it) to the extent's right/bottom edge plus the margin, and never
// smaller than the window's area from the origin.
RECT CanvasRect(const RECT& rcExtent, SIZE sizeShown, SIZE margin = CANVAS_MARGIN);

// A symbol left of or above the first grid point (a label: left of or above the origin)
// could not be reached by scrolling: drops and placements that would put one there are
// refused.
bool LiesBeforeFirstGridPoint(const CLogicSymbol& symbol);
