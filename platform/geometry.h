// Win32-style plain geometry and colour types shared by every layer.
// RECT is (left, top, right, bottom) with right and bottom outside the rectangle.
#pragma once

#include <algorithm>
#include <cstdint>

using BOOL = int32_t;
using UINT = uint32_t;
using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Each channel keeps only its low 8 bits, so 256 wraps to 0 instead of saturating. Red is the
// lowest byte: RGB(255, 128, 0) gives 0x000080FF.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};

inline void SetRect(RECT* r, int l, int t, int rr, int b) { *r = RECT{l, t, rr, b}; }
inline void SetRectEmpty(RECT* r) { *r = RECT{}; }
// A negative extent counts as empty too, so a rectangle with left and right swapped is empty here.
inline bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
// Because right and bottom are outside, two adjoining rectangles never both claim a point: with
// left 0 and right 10, x = 9 is in and x = 10 is out.
inline bool PtInRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
inline void OffsetRect(RECT* r, int dx, int dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}
// Both sides move, so the width grows by 2 * dx. A negative dx shrinks and can push the sides past
// each other: width 4 with dx = -3 becomes -2, which IsRectEmpty reports as empty.
inline void InflateRect(RECT* r, int dx, int dy) {
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
}
// Win32 UnionRect: an empty operand does not contribute; both empty gives an empty rectangle.
inline bool UnionRect(RECT* out, const RECT& a, const RECT& b) {
  const bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    *out = RECT{};
    return false;
  }
  // Merging an empty operand would stretch the result to its coordinates: (0, 0, 0, 0) with (50,
  // 50, 60, 60) has to give the second one, not (0, 0, 60, 60).
  if (ea) {
    *out = b;
    return true;
  }
  if (eb) {
    *out = a;
    return true;
  }
  *out =
      RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
  return true;
}
