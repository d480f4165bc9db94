/*
 * Records each drawing or state call together with a copy of the state it was made in, then
 * applies its effect to the current state. Setters therefore call Record first and change m_state
 * after it, and that order is what lets a test see the state before the call. SaveDC and RestoreDC
 * copy the whole state to and from a stack. Nothing is rasterised: only SetPixel leaves pixels
 * behind, and text is measured by simple arithmetic on the selected font.
 */
#include "tests/fakes/recording_dc.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Code points, not bytes: a measured "ñ" is as wide as an "n".
int CountCodePoints(const std::string& s, size_t from, size_t to) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: "ñ" is the two bytes C3
  // B1, and only C3 is counted.
  int n = 0;
  for (size_t i = from; i < to; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// Lines as the measuring mode breaks them: at "\r\n" and at "\n".
std::vector<std::pair<size_t, size_t>> SplitLines(const std::string& s) {
  std::vector<std::pair<size_t, size_t>> lines;
  size_t start = 0;
  // The loop goes one step past the last character, so the text after the last newline also
  // becomes a line. An empty string gives one empty line, and "a\r\n" gives two, the ranges (0,1)
  // and (3,3).
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '\n') {
      size_t end = i;
      // The test against start keeps the look back inside this line, and off index -1 when the
      // text begins with a newline.
      if (end > start && s[end - 1] == '\r') --end;
      lines.emplace_back(start, end);
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

CRecordingDC::CRecordingDC() = default;

std::vector<CRecordedCall> CRecordingDC::CallsOf(const std::string& op) const {
  std::vector<CRecordedCall> out;
  for (const CRecordedCall& c : m_calls)
    if (c.op == op) out.push_back(c);
  return out;
}

int CRecordingDC::Count(const std::string& op) const {
  return static_cast<int>(
      std::count_if(m_calls.begin(), m_calls.end(), [&](const CRecordedCall& c) { return c.op == op; }));
}

// An id that is not listed gives a zero size, which LoadBitmap does not count as loaded.
SIZE CRecordingDC::KnownBitmapSize(int nId) {
  switch (nId) {
    case 314:  // AND
    case 316:  // NOT
    case 323:
    case 324:
    case 326:
    case 332:
    case 346: return SIZE{61, 51};
    case 315:
    case 317:
    case 318:
    case 319: return SIZE{60, 50};
    case 338:
    case 344: return SIZE{91, 91};
    default: return SIZE{};
  }
}

// An explicit width wins, with its sign dropped. Otherwise a character is half as wide as the line
// is high, so a height of -12 gives 6; the lower bound of 1 keeps a font of height 1 from
// measuring as nothing.
int CRecordingDC::CharWidth(const LOGFONT& font) {
  if (font.lfWidth != 0) return std::abs(font.lfWidth);
  return std::max(1, LineHeight(font) / 2);
}

// Positive and negative heights count the same here, and zero, which leaves the choice to the
// system, becomes 16.
int CRecordingDC::LineHeight(const LOGFONT& font) { return font.lfHeight == 0 ? 16 : std::abs(font.lfHeight); }

// The returned reference points into m_calls and holds only until the next call is recorded, since
// growing the vector may move its elements. Fill it in before anything else is recorded.
CRecordedCall& CRecordingDC::Record(const char* op) {
  CRecordedCall& c = m_calls.emplace_back();
  c.op = op;
  c.state = m_state;
  return c;
}

CPen CRecordingDC::SelectPen(const CPen& pen) {
  Record("SelectPen").pen = pen;
  return std::exchange(m_state.pen, pen);
}

CBrush CRecordingDC::SelectBrush(const CBrush& brush) {
  Record("SelectBrush").brush = brush;
  return std::exchange(m_state.brush, brush);
}

LOGFONT CRecordingDC::SelectFont(const LOGFONT& font) {
  CRecordedCall& c = Record("SelectFont");
  c.font = font;
  // The face name is copied into the text as well, so a test can look for it as it looks for drawn
  // text.
  c.text = font.lfFaceName;
  return std::exchange(m_state.font, font);
}

int CRecordingDC::SetBkMode(int mode) {
  Record("SetBkMode").nArg = mode;
  return std::exchange(m_state.nBkMode, mode);
}

COLORREF CRecordingDC::SetBkColor(COLORREF color) {
  Record("SetBkColor").cr = color;
  return std::exchange(m_state.crBk, color);
}

COLORREF CRecordingDC::SetTextColor(COLORREF color) {
  Record("SetTextColor").cr = color;
  return std::exchange(m_state.crText, color);
}

int CRecordingDC::SetROP2(int mode) {
  Record("SetROP2").nArg = mode;
  return std::exchange(m_state.nROP2, mode);
}

int CRecordingDC::SetMapMode(int mode) {
  Record("SetMapMode").nArg = mode;
  // Other modes leave the extents as they were.
  if (mode == MM_TEXT) {
    // One unit per pixel again; the origins stay, as on the real context.
    m_state.szWindowExt = SIZE{1, 1};
    m_state.szViewportExt = SIZE{1, 1};
  }
  return std::exchange(m_state.nMapMode, mode);
}

void CRecordingDC::SetWindowOrg(POINT org) {
  Record("SetWindowOrg").pts = {org};
  m_state.ptWindowOrg = org;
}

void CRecordingDC::SetWindowExt(SIZE ext) {
  Record("SetWindowExt").pts = {POINT{ext.cx, ext.cy}};
  m_state.szWindowExt = ext;
}

void CRecordingDC::SetViewportOrg(POINT org) {
  Record("SetViewportOrg").pts = {org};
  m_state.ptViewportOrg = org;
}

void CRecordingDC::SetViewportExt(SIZE ext) {
  Record("SetViewportExt").pts = {POINT{ext.cx, ext.cy}};
  m_state.szViewportExt = ext;
}

void CRecordingDC::SetViewScale(POINT ptScroll, int nZoomPercent) {
  CRecordedCall& call = Record("SetViewScale");
  call.pts = {ptScroll};
  call.nArg = nZoomPercent;
  m_state.ptViewScroll = ptScroll;
  m_state.nViewZoom = nZoomPercent;
}

void CRecordingDC::IntersectClipRect(const RECT& rc) {
  Record("IntersectClipRect").rc = rc;
  // The first rectangle is taken as it stands and later ones can only shrink it. Rectangles that
  // do not meet leave an inverted clip: 0 to 10 cut with 20 to 30 gives left 20 and right 10.
  // Coordinates are kept as passed, with no conversion between mapping modes.
  if (m_state.bClipped) {
    m_state.rcClip = RECT{std::max(m_state.rcClip.left, rc.left), std::max(m_state.rcClip.top, rc.top),
                          std::min(m_state.rcClip.right, rc.right), std::min(m_state.rcClip.bottom, rc.bottom)};
  } else {
    m_state.rcClip = rc;
    m_state.bClipped = true;
  }
}

int CRecordingDC::SaveDC() {
  // Levels count from 1, so the first save returns 1 and its state sits at index 0.
  m_saved.push_back(m_state);
  const int nLevel = static_cast<int>(m_saved.size());
  Record("SaveDC").nArg = nLevel;
  return nLevel;
}

void CRecordingDC::RestoreDC(int nSaved) {
  Record("RestoreDC").nArg = nSaved;
  const int nDepth = static_cast<int>(m_saved.size());
  // Negative numbers count back from the top: with three saves, -1 gives level 3 and -2 gives
  // level 2.
  const int nLevel = nSaved < 0 ? nDepth + 1 + nSaved : nSaved;  // -1: the latest save
  // Zero or a level that was not saved is still recorded, but changes nothing.
  if (nLevel < 1 || nLevel > nDepth) return;
  m_state = m_saved[nLevel - 1];
  // The restored level goes too, along with those above it: restoring level 2 of 3 leaves one
  // save, and the next SaveDC returns 2 again.
  m_saved.resize(nLevel - 1);
}

void CRecordingDC::Rectangle(const RECT& rc) { Record("Rectangle").rc = rc; }

void CRecordingDC::Ellipse(const RECT& rc) { Record("Ellipse").rc = rc; }

void CRecordingDC::Polyline(const POINT* pts, int count) {
  CRecordedCall& c = Record("Polyline");
  // A null pointer or a count below 1 leaves a recorded call with no points.
  if (pts != nullptr && count > 0) c.pts.assign(pts, pts + count);
}

void CRecordingDC::MoveTo(POINT pt) {
  Record("MoveTo").pts = {pt};
  m_state.ptCurrent = pt;
}

void CRecordingDC::LineTo(POINT pt) {
  // Both ends are recorded, so a test can read a segment without searching for the MoveTo or
  // LineTo before it.
  Record("LineTo").pts = {m_state.ptCurrent, pt};
  m_state.ptCurrent = pt;
}

void CRecordingDC::FillWhite(const RECT& rc) { Record("FillWhite").rc = rc; }

void CRecordingDC::SetPixel(int x, int y, COLORREF color) {
  CRecordedCall& c = Record("SetPixel");
  c.pts = {POINT{x, y}};
  c.cr = color;
  // The key is the coordinates as passed; neither the mapping nor the clip is applied.
  m_pixels[{x, y}] = color;
}

COLORREF CRecordingDC::GetPixel(int x, int y) {
  auto it = m_pixels.find({x, y});
  const COLORREF cr = it == m_pixels.end() ? RGB(255, 255, 255) : it->second;
  CRecordedCall& c = Record("GetPixel");
  c.pts = {POINT{x, y}};
  c.cr = cr;
  return cr;
}

void CRecordingDC::TextOut(int x, int y, const std::string& utf8) {
  CRecordedCall& c = Record("TextOut");
  c.pts = {POINT{x, y}};
  c.text = utf8;
}

int CRecordingDC::DrawText(const std::string& utf8, RECT& rc, unsigned format) {
  CRecordedCall& c = Record("DrawText");
  c.text = utf8;
  // Recorded before DT_CALCRECT can rewrite it, so the call shows the rectangle the caller passed
  // in.
  c.rc = rc;
  c.nFormat = format;
  const int nCharWidth = CharWidth(m_state.font);
  const int nLineHeight = LineHeight(m_state.font);
  const auto lines = SplitLines(utf8);
  const int nHeight = nLineHeight * static_cast<int>(lines.size());
  // Measuring moves only the right and bottom edges. With a font of height 16 and no width set,
  // "ab\nabcd" becomes 4 * 8 = 32 wide and 2 * 16 = 32 high. Lines break only at newlines,
  // whatever the width of the rectangle.
  if (format & DT_CALCRECT) {
    int nWidest = 0;
    for (const auto& [from, to] : lines) nWidest = std::max(nWidest, CountCodePoints(utf8, from, to));
    rc.right = rc.left + nWidest * nCharWidth;
    rc.bottom = rc.top + nHeight;
  }
  return nHeight;
}

CBitmap CRecordingDC::LoadBitmap(int nId) {
  CRecordedCall& c = Record("LoadBitmap");
  c.nArg = nId;
  CBitmap bmp;
  bmp.m_nId = nId;
  auto it = m_bitmapSizes.find(nId);
  // A size set by the test wins over the built-in one, so a zero size can stand for a picture that
  // does not load.
  bmp.m_size = it != m_bitmapSizes.end() ? it->second : KnownBitmapSize(nId);
  if (bmp.m_size.cx != 0) ++m_nBitmapsLoaded;
  c.bitmap = bmp;
  return bmp;
}

void CRecordingDC::DrawTransparent(const CBitmap& bmp, const RECT& rc) {
  CRecordedCall& c = Record("DrawTransparent");
  c.bitmap = bmp;
  c.rc = rc;
  c.nArg = bmp.m_nId;
}

void CRecordingDC::DrawSilhouette(const CBitmap& bmp, const RECT& rc) {
  CRecordedCall& c = Record("DrawSilhouette");
  c.bitmap = bmp;
  c.rc = rc;
  c.nArg = bmp.m_nId;
}
