// The window the editing benchmarks give their view: as large as any generated drawing,
// with the pointer outside it until a benchmark moves it; it counts refusals (beeps) so a
// benchmark can check that its edits were all accepted.
#pragma once

#include <memory>

#include "platform/dc.h"
#include "platform/window.h"

class CBenchWnd : public CWnd {
 public:
  void SetTimer(UINT, UINT) override {}
  void KillTimer(UINT) override {}
  void Invalidate(bool) override {}
  RECT GetClientRect() override { return RECT{0, 0, 1 << 20, 1 << 20}; }
  void SetCursor(int) override {}
  POINT GetCursorPos() override { return POINT{-1, -1}; }
  void SetCursorPos(POINT) override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void MessageBeep() override { ++m_nBeeps; }
  std::unique_ptr<CDC> GetDC() override { return nullptr; }
  int m_nBeeps = 0;
};
