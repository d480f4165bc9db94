// How a drawing is laid out on printed pages: fitted to one page, or at its actual size
// over as many pages as it needs, each page showing its own part of the drawing. Plain
// values, so that the printer, its preview and the tests lay out the same pages.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

enum class EPrintScale {
  FitToPage,   // the whole drawing on one page, shrunk when it does not fit at its actual size
  ActualSize,  // 100 %: the drawing as large as on the screen, cut into pages
};

// More pages than this at the actual size is not something anyone means to print (a file
// with a symbol far from the rest): the drawing is then fitted to one page.
constexpr int64_t MAX_PRINTED_PAGES = 500;

class CPrintPages {
 public:
  // rcArea: the part of the drawing to print, in drawing units; sizePage: the printable
  // area of one page in device pixels; dActualScale: device pixels per drawing unit at
  // 100 % (a drawing unit is a screen pixel of 1/96 inch: 6.25 on a 600 dpi printer).
  CPrintPages(const RECT& rcArea, SIZE sizePage, double dActualScale, EPrintScale scale);

  // The scale actually laid out: ActualSize falls back to FitToPage when it would need
  // more than MAX_PRINTED_PAGES pages.
  EPrintScale Scale() const { return m_scale; }
  // Device pixels per drawing unit on every page.
  double DeviceScale() const { return m_dDeviceScale; }
  int Columns() const { return m_nColumns; }
  int Rows() const { return m_nRows; }
  // Always at least one page: an empty drawing prints a blank one.
  int Count() const { return m_nColumns * m_nRows; }
  // The part of the drawing page nPage (0-based, across then down) shows; empty for the
  // blank page of an empty drawing.
  RECT PageArea(int nPage) const;
  // Where, in device pixels from the printable area's top-left corner, that part's top-left
  // corner lands: a fitted drawing is centred across the page, pages at the actual size
  // start at the corner.
  POINT PageOrigin(int nPage) const;

 private:
  RECT m_rcArea{};
  SIZE m_sizePage{};
  EPrintScale m_scale = EPrintScale::FitToPage;
  double m_dDeviceScale = 1.0;
  int64_t m_nTileWidth = 1;   // drawing units across one page at the actual size
  int64_t m_nTileHeight = 1;  // and down
  int m_nColumns = 1;
  int m_nRows = 1;
};
