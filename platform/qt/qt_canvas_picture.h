// A window's last picture, kept between paints so that a paint lays down only what
// changed: the parts marked since the last paint, and after a scroll the strips it
// uncovered (the rest of the picture is moved, not painted again).
#pragma once

#include <QImage>
#include <QRegion>

#include "platform/geometry.h"

class CQtTextCache;
class CWndEvents;

class CQtCanvasPicture {
 public:
  // Marked areas smaller than this share of the picture are painted alone; beyond it the
  // whole picture is painted, which costs about the same and is simpler.
  static constexpr int kWholePaintPercent = 60;

  const QImage& Image() const { return m_image; }
  // The picture takes the window's size; a new size repaints everything.
  void Resize(QSize size);
  void MarkAll() { m_bAllMarked = true; }
  void Mark(const RECT& rc);
  // The picture moves by (dx, dy) pixels; what falls off is lost and the strips uncovered
  // are marked, as are the marked areas, moved with it.
  void Scroll(int dx, int dy);
  bool IsMarked() const { return m_bAllMarked || !m_marked.isEmpty(); }
  // Brings the picture up to date through the handler's paint: the marked areas' bounding
  // rectangle alone when the handler can paint a part and it is small enough, else all.
  void Repaint(CWndEvents& events, CQtTextCache& texts);

 private:
  void PaintAll(CWndEvents& events, CQtTextCache& texts);
  bool PaintArea(CWndEvents& events, CQtTextCache& texts, const QRect& rcArea);

  QImage m_image;
  QRegion m_marked;
  bool m_bAllMarked = true;
};
