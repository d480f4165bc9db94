// What the view needs of its window: timers, repaint, cursor, capture and the beep.
#pragma once

#include <string>

#include <memory>

#include "platform/dc.h"
#include "platform/geometry.h"

enum { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };
enum { VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_DELETE = 0x2E };
enum { IDC_ARROW_CURSOR = 0 };  // cursor id 0: the standard arrow
enum { SB_HORZ = 0, SB_VERT = 1 };
constexpr int WHEEL_DELTA = 120;  // one notch of the mouse wheel

// A scroll bar's state: positions run from nMin to nMax (the last one shows the end of the
// content), nPage is what the window shows of it. A bar whose range is a single position
// is not needed and hides.
struct SCROLLINFO {
  int nMin = 0;
  int nMax = 0;
  int nPage = 0;
  int nPos = 0;
  friend bool operator==(const SCROLLINFO&, const SCROLLINFO&) = default;
};

class CWnd {
 public:
  virtual ~CWnd() = default;
  virtual void SetTimer(UINT nId, UINT nElapseMs) = 0;
  virtual void KillTimer(UINT nId) = 0;
  virtual void Invalidate(bool bErase = false) = 0;
  virtual RECT GetClientRect() = 0;
  virtual void SetCursor(int nCursorId) = 0;  // resource id, or IDC_ARROW_CURSOR
  virtual POINT GetCursorPos() = 0;           // in client coordinates
  virtual void SetCursorPos(POINT client) = 0;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual void MessageBeep() = 0;            // MessageBeep(MB_OK)
  virtual std::unique_ptr<CDC> GetDC() = 0;  // a device context of the window, for measuring
  // The window's scroll bar nBar (SB_HORZ, SB_VERT); a window without bars ignores it.
  virtual void SetScrollInfo(int /*nBar*/, const SCROLLINFO& /*info*/) {}
  // Only rc (client pixels) shows something that changed. A window that keeps its last
  // picture repaints just that part; any other repaints everything.
  virtual void InvalidateRect(const RECT& /*rc*/) { Invalidate(false); }
  // What the window shows moved by (dx, dy) pixels as it stands, every pixel of it: a
  // window that keeps its last picture moves it and repaints only the strips uncovered;
  // any other repaints everything.
  virtual void ScrollWindow(int /*dx*/, int /*dy*/) { Invalidate(false); }
};

// What a window delivers to the object that handles its messages (the view). The Qt
// widget calls these; tests call them directly.
class CWndEvents {
 public:
  virtual ~CWndEvents() = default;
  virtual int OnCreate() { return 0; }  // -1 refuses the window
  virtual void OnTimer(UINT /*nIDEvent*/) {}
  virtual void OnLButtonDown(UINT /*nFlags*/, POINT /*point*/) {}
  virtual void OnLButtonUp(UINT /*nFlags*/, POINT /*point*/) {}
  virtual void OnMouseMove(UINT /*nFlags*/, POINT /*point*/) {}
  virtual void OnRButtonDown(UINT /*nFlags*/, POINT /*point*/) {}
  virtual void OnMButtonDown(UINT /*nFlags*/, POINT /*point*/) {}
  virtual void OnMButtonUp(UINT /*nFlags*/, POINT /*point*/) {}
  // The wheel turned by nDelta (WHEEL_DELTA a notch, positive away from the user), and the
  // horizontal wheel (positive to the right); point in client coordinates.
  virtual void OnMouseWheel(UINT /*nFlags*/, int /*nDelta*/, POINT /*point*/) {}
  virtual void OnMouseHWheel(UINT /*nFlags*/, int /*nDelta*/, POINT /*point*/) {}
  // A scroll bar was moved to nPos (its range as last set with SetScrollInfo).
  virtual void OnScroll(int /*nBar*/, int /*nPos*/) {}
  // The client area has a new size.
  virtual void OnSize(int /*cx*/, int /*cy*/) {}
  virtual void OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}
  // Returns true when it set the cursor itself.
  virtual bool OnSetCursor() { return false; }
  virtual void OnKillFocus() {}
  // Paints the whole client area into pDC (the widget supplies a device context on its
  // own off-screen surface and shows it afterwards).
  virtual void OnDraw(CDC* /*pDC*/) {}
  // Paints the client rectangle rcArea alone into pDC, whose origin stands for rcArea's
  // top-left corner: exactly the pixels OnDraw gives that rectangle. False: this handler
  // paints only whole windows.
  virtual bool OnDrawArea(CDC* /*pDC*/, const RECT& /*rcArea*/) { return false; }
  // The text shown beside the mouse held still at point (client coordinates); empty: none.
  virtual std::string OnToolTip(POINT /*point*/) { return {}; }
};
