// The viewer of a placed macro: a small window that shows the macro's inner circuit
// live, repainted every 200 ms while the simulation runs. Escape or the loss of the
// focus closes it; while it is open it holds the mouse, so clicks do nothing.
//
// CMacroPopup is the window's message handler, plain C++ like the view: the platform
// makes the window (WindowRect gives its place and size), hands it the messages and
// destroys it when m_onClose asks to.
//
// The viewer refers to a symbol of the circuit without owning it. It listens to the
// document's circuit: when the macro is about to go (deleted, or its circuit cleared or
// replaced by New or Open) the viewer lets go of it and closes, so it is never touched
// after it went.
#pragma once

#include <functional>

#include "model/circuit_listener.h"
#include "model/timer_ids.h"
#include "platform/dc.h"
#include "platform/geometry.h"
#include "platform/window.h"

class CKestruneDoc;
class CKestruneView;
class CLogicSymbol;
class CMacroSymbol;

constexpr UINT POPUP_REFRESH_MS = 200;
constexpr int MACRO_POPUP_LEFT = 200;  // screen position of the window's top-left corner
constexpr int MACRO_POPUP_GAP = 8;     // between the symbol and the viewer beside it
constexpr int MACRO_POPUP_TOP = 200;
constexpr int MACRO_POPUP_BORDER = 36;                           // frame and caption, added to the macro's frame
constexpr int MACRO_POPUP_MARGIN = 10;                           // shown around the macro's frame
constexpr int MACRO_POPUP_MAX_EXTENT = 4000;                     // a damaged frame still gives a window of sane size
constexpr COLORREF MACRO_POPUP_BACKGROUND = RGB(192, 192, 192);  // the light grey stock brush

class CMacroPopup : public CWndEvents, private CCircuitListener {
 public:
  CMacroPopup(CKestruneView* pView, CMacroSymbol* pMacro, CWnd* pWnd);
  ~CMacroPopup() override;
  CMacroPopup(const CMacroPopup&) = delete;
  CMacroPopup& operator=(const CMacroPopup&) = delete;

  CKestruneView* m_pView;  // the view that opened it (not owned)
  CMacroSymbol* m_pMacro;  // the macro shown (not owned; it stays in the circuit)

  // Asks the platform to destroy the window; called once, as the last thing the viewer
  // does (the window may delete this object afterwards).
  std::function<void()> m_onClose;

  // The window on the screen, frame and caption included: at (200, 200), as wide and
  // as high as the macro's frame plus 36 pixels.
  static RECT WindowRect(const CMacroSymbol& macro);
  // The same window beside the macro symbol shown at rcSymbol (screen pixels): to its
  // right with their tops level, else to its left when it fits there better, and moved
  // as little as needed to lie on rcScreen (the screen's free area) where it fits.
  static RECT WindowRectBeside(const CMacroSymbol& macro, const RECT& rcSymbol, const RECT& rcScreen);
  // The drawing area shown: the macro's frame widened by 10 on every side.
  static RECT ShownArea(const CMacroSymbol& macro);

  // The macro while it is still a symbol of the circuit and the viewer is open; null otherwise.
  CMacroSymbol* ShownMacro() const;
  // The viewer is open on this symbol.
  bool Shows(const CLogicSymbol& symbol) const;
  bool IsClosed() const { return m_bClosed; }
  // Stops the refresh, lets the mouse go and asks for the window's end.
  void Close();

  // ---- Window messages (CWndEvents); the window is shown before OnCreate ----
  int OnCreate() override;
  void OnTimer(UINT nIDEvent) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus() override;
  void OnLButtonDown(UINT nFlags, POINT point) override;
  void OnDraw(CDC* pDC) override;

 private:
  CKestruneDoc* Document() const;
  void OnSymbolRemoving(CLogicSymbol& symbol, size_t nIndex) override;
  void OnCircuitReplacing(CDataModel& circuit) override;
  void LoseMacro();

  CWnd* m_pWnd;
  // The macro as a symbol of the circuit, taken while it surely exists: it is only
  // compared with the symbols that go.
  const CLogicSymbol* m_pMacroSymbol;
  bool m_bClosed = false;
};
