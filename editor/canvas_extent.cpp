/*
 * Works out the rectangle a circuit's drawing covers and, from it, the canvas to scroll over.
 * Symbol extents are united into a drawing extent, which the watch caches and adjusts as the
 * circuit reports its changes. The cached circuit pointer doubles as the validity flag: once it is
 * null, widening does nothing and the next request walks the symbols again.
 */
#include "editor/canvas_extent.h"

#include <algorithm>
#include <cstdint>

#include "editor/viewport.h"
#include "model/data_model.h"
#include "model/logic_symbol.h"
#include "model/symbol_kind.h"

namespace {

// UnionRect takes a rectangle with swapped edges for an empty one and would drop it.
RECT Normalized(RECT rc) {
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
  return rc;
}

// Contact dots reach 4 left/up and 5 right/down of the contact.
void AddContacts(RECT& rc, const ContactList& contacts) {
  for (const auto& pContact : contacts) {
    const POINT& pt = pContact->m_ptPos;
    const RECT rcDot{pt.x - 4, pt.y - 4, pt.x + 5, pt.y + 5};
    if (IsRectEmpty(rcDot)) continue;
    // An empty rc must be replaced, not merged: a dot at (100, 50) gives {96, 46, 105, 55}, and
    // min against a zero corner would stretch that to the origin.
    if (IsRectEmpty(rc)) {
      rc = rcDot;
      continue;
    }
    rc.left = std::min(rc.left, rcDot.left);
    rc.top = std::min(rc.top, rcDot.top);
    rc.right = std::max(rc.right, rcDot.right);
    rc.bottom = std::max(rc.bottom, rcDot.bottom);
  }
}

}  // namespace

RECT SymbolExtent(const CLogicSymbol& symbol) {
  RECT rc{};
  UnionRect(&rc, Normalized(symbol.Bounds()), Normalized(symbol.GetBody()));
  AddContacts(rc, symbol.Inputs());
  AddContacts(rc, symbol.Outputs());
  // One unit at the position keeps a symbol without any area from being skipped by the union.
  if (IsRectEmpty(rc)) rc = RECT{symbol.Pos().x, symbol.Pos().y, symbol.Pos().x + 1, symbol.Pos().y + 1};
  return rc;
}

RECT DrawingExtent(const CDataModel* pCircuit) {
  RECT rc{};
  if (pCircuit == nullptr) return rc;
  for (const auto& pSymbol : pCircuit->GetSymbols()) UnionRect(&rc, rc, SymbolExtent(*pSymbol));
  return rc;
}

const RECT& CDrawingExtentWatch::Of(const CDataModel* pCircuit) {
  if (pCircuit == nullptr || pCircuit != m_pCircuit) {
    m_rcExtent = DrawingExtent(pCircuit);
    m_pCircuit = pCircuit;
  }
  return m_rcExtent;
}

void CDrawingExtentWatch::Widen(const RECT& rcSymbol) {
  if (m_pCircuit != nullptr) UnionRect(&m_rcExtent, m_rcExtent, rcSymbol);
}

void CDrawingExtentWatch::Leave(const RECT& rcSymbol, int64_t dx, int64_t dy) {
  const RECT& rc = m_rcExtent;
  // A symbol strictly inside defines no edge. With the extent's right at 200, one ending at 199
  // changes nothing, one ending at 200 forces a recount.
  if (rcSymbol.left + dx <= rc.left || rcSymbol.top + dy <= rc.top || rcSymbol.right + dx >= rc.right ||
      rcSymbol.bottom + dy >= rc.bottom)
    m_pCircuit = nullptr;
}

void CDrawingExtentWatch::OnSymbolAdded(CLogicSymbol& symbol, size_t /*nIndex*/) { Widen(SymbolExtent(symbol)); }

void CDrawingExtentWatch::OnSymbolRemoving(CLogicSymbol& symbol, size_t /*nIndex*/) { Leave(SymbolExtent(symbol)); }

void CDrawingExtentWatch::OnSymbolMoved(CLogicSymbol& symbol, int dx, int dy) {
  // The symbol already stands at its new place, so the offset is taken back to test the old one.
  Leave(SymbolExtent(symbol), -int64_t{dx}, -int64_t{dy});  // where it was
  Widen(SymbolExtent(symbol));
}

void CDrawingExtentWatch::OnSymbolChanging(CLogicSymbol& symbol) { Leave(SymbolExtent(symbol)); }

void CDrawingExtentWatch::OnSymbolChanged(CLogicSymbol& symbol) { Widen(SymbolExtent(symbol)); }

void CDrawingExtentWatch::OnCircuitReplacing(CDataModel& /*circuit*/) { m_pCircuit = nullptr; }

RECT CanvasRect(const RECT& rcExtent, SIZE sizeShown, SIZE margin) {
  RECT rc{0, 0, std::max(sizeShown.cx, 1), std::max(sizeShown.cy, 1)};
  if (IsRectEmpty(rcExtent)) return rc;
  // Summed in 64 bits so that a coordinate near the int limit is clamped instead of wrapping.
  const auto widen = [](int32_t v, int nMargin) { return ClampCoordinate(int64_t{v} + nMargin); };
  if (rcExtent.left < 0) rc.left = widen(rcExtent.left, -margin.cx);
  if (rcExtent.top < 0) rc.top = widen(rcExtent.top, -margin.cy);
  rc.right = std::max(rc.right, widen(rcExtent.right, margin.cx));
  rc.bottom = std::max(rc.bottom, widen(rcExtent.bottom, margin.cy));
  return rc;
}

bool LiesBeforeFirstGridPoint(const CLogicSymbol& symbol) {
  const POINT& pt = symbol.Pos();
  if (symbol.Kind() == KIND_TEXT) return pt.x < 0 || pt.y < 0;
  return pt.x < FIRST_GRID_POINT.x || pt.y < FIRST_GRID_POINT.y;
}
