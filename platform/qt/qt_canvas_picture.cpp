/*
 * Keeps a window's picture and refreshes its stale pixels on request. Mark and Scroll gather these
 * in a region, while a separate flag declares the whole picture stale and makes the region
 * irrelevant. Repaint chooses between painting one rectangle in place and painting everything,
 * then clears both records. A change of size discards the old pixels.
 */
#include "platform/qt/qt_canvas_picture.h"

#include <cstring>

#include "platform/qt/qt_dc.h"
#include "platform/window.h"

void CQtCanvasPicture::Resize(QSize size) {
  if (m_image.size() == size) return;
  m_image = QImage(size, QImage::Format_RGB32);
  m_image.fill(Qt::white);
  m_marked = QRegion();
  m_bAllMarked = true;
}

void CQtCanvasPicture::Mark(const RECT& rc) {
  if (m_bAllMarked) return;
  // Clipping to the picture matters beyond tidiness: PaintArea later turns these coordinates into
  // a raw pixel address.
  const QRect r = QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top).normalized() & m_image.rect();
  if (!r.isEmpty()) m_marked += r;
}

void CQtCanvasPicture::Scroll(int dx, int dy) {
  const QRect rcAll = m_image.rect();
  // In a 100 x 100 picture scrolled by dy = -30, rows 0 to 69 are kept and rows 70 to 99 are
  // uncovered.
  const QRect rcKept = rcAll.translated(dx, dy) & rcAll;  // where the moved pixels land
  if (m_bAllMarked || rcKept.isEmpty()) {
    m_bAllMarked = true;
    return;
  }
  // Rows are copied in the order that never overwrites one still to be read.
  const qsizetype nStride = m_image.bytesPerLine();
  uchar* pBits = m_image.bits();
  const size_t nRowBytes = static_cast<size_t>(rcKept.width()) * sizeof(QRgb);
  const auto copyRow = [&](int y) {
    // In a purely horizontal scroll, source and target overlap within the same row, which memcpy
    // does not allow.
    std::memmove(pBits + y * nStride + rcKept.left() * qsizetype{sizeof(QRgb)},
                 pBits + (y - dy) * nStride + (rcKept.left() - dx) * qsizetype{sizeof(QRgb)}, nRowBytes);
  };
  // With dy = 2, row 9 takes row 7 before row 7 is itself overwritten by row 5.
  if (dy > 0) {
    for (int y = rcKept.bottom(); y >= rcKept.top(); --y) copyRow(y);
  } else {
    for (int y = rcKept.top(); y <= rcKept.bottom(); ++y) copyRow(y);
  }
  m_marked.translate(dx, dy);
  m_marked = (m_marked & rcAll) + (QRegion(rcAll) - rcKept);
}

void CQtCanvasPicture::Repaint(CWndEvents& events, CQtTextCache& texts) {
  const QRect rcArea = m_marked.boundingRect() & m_image.rect();
  // In a 100 x 100 picture, an area of 60 x 100 is still painted alone and 61 x 100 is not. The
  // bounding rectangle counts, so two tiny marks in opposite corners repaint everything.
  const bool bWhole = m_bAllMarked || int64_t{rcArea.width()} * rcArea.height() * 100 >
                                          int64_t{m_image.width()} * m_image.height() * kWholePaintPercent;
  if (bWhole || (!rcArea.isEmpty() && !PaintArea(events, texts, rcArea))) PaintAll(events, texts);
  m_marked = QRegion();
  m_bAllMarked = false;
}

void CQtCanvasPicture::PaintAll(CWndEvents& events, CQtTextCache& texts) {
  if (m_image.isNull()) return;
  CQtDC dc(&m_image, &texts);
  events.OnDraw(&dc);
}

bool CQtCanvasPicture::PaintArea(CWndEvents& events, CQtTextCache& texts, const QRect& rcArea) {
  // An image over the area's own pixels of the picture: the paint lands in place, and
  // nothing outside the area can be touched.
  const qsizetype nStride = m_image.bytesPerLine();
  // The picture's own stride is passed on, so each row of the narrower image starts one full
  // picture row further down.
  QImage area(m_image.bits() + rcArea.top() * nStride + rcArea.left() * qsizetype{sizeof(QRgb)}, rcArea.width(),
              rcArea.height(), nStride, m_image.format());
  CQtDC dc(&area, &texts);
  // QRect's right() is the last column inside, RECT's right is one past it: 10 columns from 5 give
  // 14 and 15.
  return events.OnDrawArea(&dc, RECT{rcArea.left(), rcArea.top(), rcArea.right() + 1, rcArea.bottom() + 1});
}
