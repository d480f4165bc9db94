// The device context that every picture is drawn through. Plain C++: the Qt adapter
// (platform/qt) paints with QPainter, tests use a recording fake.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"

// Background modes, drawing modes, mapping modes, pen styles.
enum { TRANSPARENT = 1, OPAQUE = 2 };
enum { R2_COPYPEN = 13 };
enum { MM_TEXT = 1, MM_ISOTROPIC = 7 };
enum { PS_SOLID = 0, PS_DOT = 2, PS_NULL = 5 };
// DrawText formats.
enum : unsigned {
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_WORDBREAK = 0x10,
  DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400
};

struct LOGFONT {
  int32_t lfHeight = 0;      // negative: character height in pixels; positive: cell height
  int32_t lfWidth = 0;       // average character width; 0 lets the mapper choose
  int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;  // 0 default, 400 normal, 700 bold
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  std::string lfFaceName;  // UTF-8
  friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

struct CPen {
  int nStyle = PS_SOLID;
  int nWidth = 0;  // 0 draws one pixel wide
  COLORREF crColor = RGB(0, 0, 0);
  friend bool operator==(const CPen&, const CPen&) = default;
};

struct CBrush {
  bool bNull = false;  // the hollow brush: shapes are outlined only
  COLORREF crColor = RGB(255, 255, 255);
  friend bool operator==(const CBrush&, const CBrush&) = default;
};

// A picture resource loaded by integer id. The pixel data belongs to the platform.
class CBitmap {
 public:
  int m_nId = 0;
  SIZE m_size{};                        // pixels
  std::shared_ptr<const void> m_pImpl;  // platform's decoded picture
  bool IsNull() const { return m_pImpl == nullptr && m_size.cx == 0; }
};

class CDC {
 public:
  virtual ~CDC() = default;

  // State. Each Select/Set returns the previous value so it can be put back.
  virtual CPen SelectPen(const CPen& pen) = 0;
  virtual CBrush SelectBrush(const CBrush& brush) = 0;
  virtual LOGFONT SelectFont(const LOGFONT& font) = 0;
  virtual int SetBkMode(int mode) = 0;
  virtual COLORREF SetBkColor(COLORREF color) = 0;
  virtual COLORREF SetTextColor(COLORREF color) = 0;
  virtual int SetROP2(int mode) = 0;
  virtual int SetMapMode(int mode) = 0;  // MM_TEXT resets the window/viewport mapping
  virtual void SetWindowOrg(POINT org) = 0;
  virtual void SetWindowExt(SIZE ext) = 0;
  virtual void SetViewportOrg(POINT org) = 0;
  virtual void SetViewportExt(SIZE ext) = 0;
  // The zoom and scroll of the window the picture is for, beneath the mapping mode: the
  // mapped point p lands on the device at p · nZoomPercent / 100 − ptScroll. Changes of
  // the mapping mode leave it as it is; SaveDC keeps it.
  virtual void SetViewScale(POINT ptScroll, int nZoomPercent) = 0;
  virtual void IntersectClipRect(const RECT& rc) = 0;
  virtual int SaveDC() = 0;  // saves pen, brush, font, colours, modes, mapping and clip
  virtual void RestoreDC(int nSaved) = 0;

  // Shapes: filled with the brush, outlined with the pen; right and bottom edges excluded.
  virtual void Rectangle(const RECT& rc) = 0;
  virtual void Ellipse(const RECT& rc) = 0;
  virtual void Polyline(const POINT* pts, int count) = 0;
  virtual void MoveTo(POINT pt) = 0;
  virtual void LineTo(POINT pt) = 0;
  virtual void FillWhite(const RECT& rc) = 0;  // PatBlt WHITENESS
  // Fills every rectangle with the brush, without outlines: for pictures made of many
  // small bars (a timing diagram), handed over at once.
  virtual void FillRects(const RECT* prc, int nCount) {
    const CPen old = SelectPen(CPen{PS_NULL, 0, RGB(0, 0, 0)});
    for (int i = 0; i < nCount; ++i) Rectangle(prc[i]);
    SelectPen(old);
  }
  virtual void SetPixel(int x, int y, COLORREF color) = 0;
  virtual COLORREF GetPixel(int x, int y) = 0;

  // Whether a font face of that name is installed (a missing one is replaced by the
  // font mapper's choice when selected).
  virtual bool HasFontFace(const std::string& /*face*/) const { return true; }

  // Text, in the current font and text colour; on the background colour when OPAQUE.
  virtual void TextOut(int x, int y, const std::string& utf8) = 0;
  // Lays out text in rc with DT_LEFT/DT_CENTER/DT_RIGHT and DT_WORDBREAK; with
  // DT_CALCRECT it only measures (lines break at "\r\n" and "\n"), growing rc's
  // right and bottom from its left and top. Returns the text height.
  virtual int DrawText(const std::string& utf8, RECT& rc, unsigned format) = 0;

  // Many shapes follow (every link of a circuit): until EndBatch the context may keep
  // them and lay them down together, each pixel once, as long as the result is what
  // drawing them one after another gives. Anything else drawn or read in between comes
  // after them.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

  // Pictures. The top-left pixel's colour is transparent. A reversed rectangle
  // (right < left or bottom < top) mirrors the picture along that axis.
  virtual CBitmap LoadBitmap(int nId) = 0;
  virtual void DrawTransparent(const CBitmap& bmp, const RECT& rc) = 0;  // the picture itself
  virtual void DrawSilhouette(const CBitmap& bmp, const RECT& rc) = 0;   // its shape in black
};

// A batch of shapes for the length of a scope.
class CDCBatch {
 public:
  explicit CDCBatch(CDC* pDC) : m_pDC(pDC) { m_pDC->BeginBatch(); }
  ~CDCBatch() { m_pDC->EndBatch(); }
  CDCBatch(const CDCBatch&) = delete;
  CDCBatch& operator=(const CDCBatch&) = delete;

 private:
  CDC* m_pDC;
};

// Puts a saved device-context state back when it goes out of scope.
class CDCStateGuard {
 public:
  explicit CDCStateGuard(CDC* pDC) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) {}
  ~CDCStateGuard() { m_pDC->RestoreDC(m_nSaved); }
  CDCStateGuard(const CDCStateGuard&) = delete;
  CDCStateGuard& operator=(const CDCStateGuard&) = delete;

 private:
  CDC* m_pDC;
  int m_nSaved;
};
