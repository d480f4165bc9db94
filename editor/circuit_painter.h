// The circuit painter: paints a circuit and what goes around it (white ground, grid dots,
// the macro mode's frame and label, the carried prototype, the link being drawn, the
// band and the crawling selection frame) onto a device context. The canvas, the macro
// viewer, printing and the command-line renderer all paint through it.
//
// One painter serves one paint: it holds that paint's link lanes, so the links of one
// picture never shift those of another.
//
// A painter made with a viewport paints the drawing scaled and scrolled as the window
// shows it, and skips the symbols and links that lie wholly outside the shown area (a
// skipped link still takes its lanes, so that the others keep their places). At 100 %
// from the origin it paints exactly what a painter without a viewport paints.
#pragma once

#include <utility>
#include <vector>

#include "editor/link_router.h"
#include "editor/viewport.h"
#include "platform/dc.h"
#include "platform/geometry.h"

class CDataModel;
class CKestruneDoc;
class CLogicSymbol;
class CMacroSymbol;

constexpr COLORREF MACRO_FRAME_COLOR = RGB(255, 0, 0);

// The area a symbol may paint: its extent and what is drawn beyond it (a name under a
// macro, a display's digits).
RECT SymbolPaintArea(const CLogicSymbol& symbol);

class CCircuitPainter {
 public:
  explicit CCircuitPainter(CDC* pDC) : m_pDC(pDC) {}
  // For a window whose client area is rcWindow, through the viewport. The device context
  // must come unscaled; it is scaled unless the viewport is at 100 % from the origin.
  CCircuitPainter(CDC* pDC, const CViewport& viewport, const RECT& rcWindow);
  CCircuitPainter(const CCircuitPainter&) = delete;
  CCircuitPainter& operator=(const CCircuitPainter&) = delete;

  // White over rcClient, then the grid dots that fit in rcGrid's extent (those that meet
  // the shown area).
  void PaintBackground(const RECT& rcClient, const RECT& rcGrid);
  // The macro mode's decorations: the document's macro symbol (when there is one), the
  // red frame and the MACRO label.
  void PaintMacroDecorations(CMacroSymbol* pMacroSymbol, const RECT& rcFrame);
  // "MACRO" in the digit face, centred near the top of rcFrame, in the text colour.
  void PaintMacroLabel(const RECT& rcFrame);
  // The stock black pen, then the circuit: symbols, links in the colour of their target
  // value, and text labels last so that they lie above symbols and links.
  void PaintCircuit(const CDataModel* pCircuit);
  void PaintSymbol(CLogicSymbol& symbol);
  // One link, routed through this paint's lanes. With a viewport: the drawing area its
  // route covers, pen included (empty without one).
  RECT PaintLink(int nValue, BOOL bSelected, POINT from, POINT to);
  // The rubber band: a dotted outline, normalised.
  void PaintBand(const RECT& rcBand);
  // The selection frame at crawl phase nPhase (0 to 17).
  void PaintSelectionFrame(const RECT& rcFrame, int nPhase);

  const CLinkLanes& Lanes() const { return m_lanes; }
  // The area each of the circuit's links covers, in the circuit's order, as PaintCircuit
  // routed them (with a viewport; whether a link was drawn or lay outside).
  std::vector<RECT> TakeLinkRoutes() { return std::move(m_linkRoutes); }
  // The drawing area the window shows (with a viewport).
  const RECT& Shown() const { return m_rcShown; }

 private:
  bool MeetsShownArea(const RECT& rc) const;
  // Whether the symbol's extent meets the shown area (always without a viewport).
  bool ShowsSymbol(const CLogicSymbol& symbol) const;

  CDC* m_pDC;
  CLinkLanes m_lanes;
  bool m_bCulling = false;  // only with a viewport: what lies outside m_rcShown is skipped
  RECT m_rcShown{};
  RECT m_rcReach{};  // m_rcShown and what may be drawn beyond a symbol's extent
  std::vector<RECT> m_linkRoutes;
  int m_nGridDotSize = 2;
};

// The canvas of a document as a fresh window shows it with the selection tool: white,
// the grid over rcClient, the macro mode's decorations, the circuit. What the renderer
// and printing paint.
void PaintDocumentCanvas(CDC* pDC, const CKestruneDoc& doc, const RECT& rcClient);
// The drawing area rcArea at 100 %, its top-left corner at the device's origin: what the
// renderer paints of the whole drawing.
void PaintDocumentArea(CDC* pDC, const CKestruneDoc& doc, const RECT& rcArea);
