// The window a view believes it lives in when it only paints (the renderer, printing):
// a fixed client area, no timers, and the cursor far outside so that no hover state shows.
#pragma once

#include <memory>

#include "platform/qt/qt_dc.h"
#include "platform/window.h"

class COffscreenWnd : public CWnd {
 public:
  explicit COffscreenWnd(SIZE size) : m_rcClient{0, 0, size.cx, size.cy} {}
  void SetTimer(UINT, UINT) override {}
  void KillTimer(UINT) override {}
  void Invalidate(bool) override {}
  RECT GetClientRect() override { return m_rcClient; }
  void SetCursor(int) override {}
  POINT GetCursorPos() override { return POINT{-10000, -10000}; }
  void SetCursorPos(POINT) override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void MessageBeep() override {}
  std::unique_ptr<CDC> GetDC() override { return CQtDC::CreateMeasuringDC(); }

 private:
  RECT m_rcClient;
};
