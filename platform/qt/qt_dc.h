// CDC over a QPainter: GDI-like drawing on a QImage (the canvas, the measuring surface)
// or on any other paint device (the printer). Antialiasing stays off so that colours and
// edges come out exactly as the drawing code asks: the canvas mixes value colours with
// colour-keyed pictures, and tests read pixels back.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QStaticText>
#include <QTransform>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/dc.h"
#include "platform/qt/qt_device_raster.h"

class CQtPicture;

// The fonts' metrics and the texts laid out on one surface (a window's canvas, its timing
// panel), kept from one paint to the next by whoever keeps the surface: resolving a font
// for a device and laying a text out cost more than drawing it, and a surface writes the
// same texts on every paint.
class CQtTextCache {
 public:
  // One font on the surface's device.
  class CFace {
   public:
    CFace(const QFont& font, QPaintDevice* pDevice);
    const QFontMetrics& Metrics() const { return m_metrics; }
    // From a cell's top to where a laid-out text hangs: the baseline stays where a cell of
    // whole pixels puts it.
    qreal Drop() const { return m_rDrop; }
    const QStaticText& LaidOut(const QString& line);
    // The line drawn in colour rgb as the painter draws it with this face at a cell's
    // top-left corner (0, 0): its pixels, each the text's colour or transparent, and where
    // the picture's corner lies from the cell's. Made once per text and colour.
    struct CStamp {
      QRgb rgb = 0;
      QImage image;
      QPoint offset;
    };
    const CStamp& Stamp(const QString& line, QRgb rgb, const QFont& font);

   private:
    QFontMetrics m_metrics;
    qreal m_rDrop;
    QHash<QString, QStaticText> m_laidOut;
    QHash<QString, CStamp> m_stamps;
  };

  // The face of lf (which FontFromLogFont made font of) on the device. A device of another
  // resolution than the faces kept starts them afresh.
  CFace& Face(const LOGFONT& lf, const QFont& font, QPaintDevice* pDevice);

 private:
  using Key = std::tuple<int, int, int, int, int, int, std::string>;
  std::map<Key, std::unique_ptr<CFace>> m_faces;
  int m_nDpiX = 0, m_nDpiY = 0;
};

class CQtDC : public CDC {
 public:
  // Paints on pDevice (not owned) from now until the device context is destroyed. The
  // texts are laid out in pTextCache when one is given (it must outlive the context).
  explicit CQtDC(QPaintDevice* pDevice, CQtTextCache* pTextCache = nullptr);
  // Paints through a painter that the caller began and keeps (a print job).
  explicit CQtDC(QPainter* pPainter, CQtTextCache* pTextCache = nullptr);
  ~CQtDC() override;
  CQtDC(const CQtDC&) = delete;
  CQtDC& operator=(const CQtDC&) = delete;

  // A device context on a small surface of its own, for measuring text.
  static std::unique_ptr<CQtDC> CreateMeasuringDC();

  // The painter, with everything drawn so far laid down.
  QPainter* GetPainter() {
    FlushBands();
    m_bPainterLent = true;  // its transform may change behind this context's back
    return m_pPainter;
  }

  // The Qt font that a LOGFONT asks for, with the seven-segment fallback for the digit
  // face. Resolved once per distinct request.
  static QFont FontFromLogFont(const LOGFONT& lf);
  // The family that stands in for "Digital-7 Mono" when it is not installed; empty when
  // no seven-segment face is installed either.
  static QString SevenSegmentFamily();

  bool HasFontFace(const std::string& face) const override;

  // CDC: state
  CPen SelectPen(const CPen& pen) override;
  CBrush SelectBrush(const CBrush& brush) override;
  LOGFONT SelectFont(const LOGFONT& font) override;
  int SetBkMode(int mode) override;
  COLORREF SetBkColor(COLORREF color) override;
  COLORREF SetTextColor(COLORREF color) override;
  int SetROP2(int mode) override;
  int SetMapMode(int mode) override;
  void SetWindowOrg(POINT org) override;
  void SetWindowExt(SIZE ext) override;
  void SetViewportOrg(POINT org) override;
  void SetViewportExt(SIZE ext) override;
  void SetViewScale(POINT ptScroll, int nZoomPercent) override;
  void IntersectClipRect(const RECT& rc) override;
  int SaveDC() override;
  void RestoreDC(int nSaved) override;

  // CDC: shapes
  void Rectangle(const RECT& rc) override;
  void Ellipse(const RECT& rc) override;
  void Polyline(const POINT* pts, int count) override;
  void MoveTo(POINT pt) override;
  void LineTo(POINT pt) override;
  void FillWhite(const RECT& rc) override;
  void BeginBatch() override { ++m_nBatches; }
  void EndBatch() override;
  void FillRects(const RECT* prc, int nCount) override;
  void SetPixel(int x, int y, COLORREF color) override;
  COLORREF GetPixel(int x, int y) override;

  // CDC: text
  void TextOut(int x, int y, const std::string& utf8) override;
  int DrawText(const std::string& utf8, RECT& rc, unsigned format) override;

  // CDC: pictures
  CBitmap LoadBitmap(int nId) override;
  void DrawTransparent(const CBitmap& bmp, const RECT& rc) override;
  void DrawSilhouette(const CBitmap& bmp, const RECT& rc) override;

 private:
  struct State {
    CPen pen;
    CBrush brush;
    LOGFONT font;
    int nBkMode = OPAQUE;
    COLORREF crBk = RGB(255, 255, 255);
    COLORREF crText = RGB(0, 0, 0);
    int nRop2 = R2_COPYPEN;
    int nMapMode = MM_TEXT;
    POINT ptWindowOrg{};
    SIZE sizeWindowExt{1, 1};
    POINT ptViewportOrg{};
    SIZE sizeViewportExt{1, 1};
    POINT ptViewScroll{};
    int nViewZoom = 100;
  };

  void BeginPainting();
  void ApplyMapping();
  void ApplyFont();
  const QFontMetrics& Metrics();
  CQtTextCache::CFace& Face();
  bool HasPen() const { return m_state.pen.nStyle != PS_NULL; }
  bool IsDotted() const { return m_state.pen.nStyle == PS_DOT; }
  void RebuildPens();
  void RebuildBrush();
  const QPen& Pen();
  const QPen& UnderlayPen();
  const QPen& TextPen();
  const QBrush& Brush();
  // Draws an outline with the current pen; a dotted pen on an opaque background first
  // lays the background colour under the gaps, as GDI does.
  template <typename DrawFn>
  void StrokeWithPen(DrawFn draw);
  bool FillAxisAlignedPolyline(const POINT* pts, int count);
  // The painter's world transform, its kind and its mapping to device pixels (empty when
  // it turns or mirrors), worked out once each time the transform changes: a canvas asks
  // for them for every link and contact dot.
  struct CWorld {
    QTransform::TransformationType type = QTransform::TxNone;
    std::optional<CDeviceMapping> mapping;
  };
  const CWorld& World();
  // The painter's transform was changed by this context.
  void WorldChanged() { m_bWorldKnown = false; }
  // The world transform's mapping to device pixels when it zooms (scales, not only
  // moves); ShrinkingMapping: only when it makes things smaller. Null otherwise; valid
  // until the transform changes.
  const CDeviceMapping* ZoomMapping();
  const CDeviceMapping* ShrinkingMapping();
  // The surface's pixels, when it is an image this context may write itself (no clip);
  // null otherwise. Valid until asked for again.
  const CDirectRaster* DirectRaster();
  // The current font would be too small on the device to be read.
  bool IsTextTooSmall();
  // Links drawn one after another are kept as device bands and laid down together, each
  // pixel once, before anything else is drawn or read.
  void QueueBand(const CDirectRaster& raster, const QRect& r, QRgb rgb);
  void FlushBands();
  // Fills device pixels with an opaque colour, the clip in force.
  void FillDevice(const QRect& r, COLORREF color);
  // Draws a premultiplied picture whose pixels are either opaque or transparent at a
  // device position.
  void BlitDevice(const QImage& image, QPoint pt);
  bool FillRectsOnImage(const RECT* prc, int nCount);
  // A small filled ellipse moved by whole pixels onto an image: drawn once per size and
  // colours into a stamp and copied from it (a canvas has thousands of contact dots).
  bool StampEllipse(const QRect& shape);
  void DrawTextLine(int x, int y, const QString& line);
  std::vector<QString> LayoutLines(const QString& text, int nWrapWidth);
  void DrawPicture(const CBitmap& bmp, const RECT& rc, bool bSilhouette);
  std::shared_ptr<const CQtPicture> ResolvePicture(const CBitmap& bmp);
  // The picture of id nId, as CQtPicture::Load gives it.
  std::shared_ptr<const CQtPicture> Picture(int nId);

  std::unique_ptr<QPainter> m_pOwnedPainter;
  std::unique_ptr<QImage> m_pOwnedImage;
  QPainter* m_pPainter = nullptr;
  QImage* m_pImage = nullptr;  // the surface when it is an image: pixels can be read back
  State m_state;
  std::vector<State> m_saved;
  QFont m_font;
  // Texts laid out once for each font: a paint writes the same short texts many times
  // (the timing diagram's bus values), and laying out costs more than drawing.
  CQtTextCache m_ownTextCache;
  CQtTextCache* m_pTextCache = &m_ownTextCache;
  CQtTextCache::CFace* m_pFace = nullptr;  // the current font's, once asked for
  QTransform m_baseTransform;              // the painter's own transform when it was handed over
  QTransform m_transform;                  // logical to device, from the mapping mode
  QPen m_qpen;                             // the selected pen
  QPen m_qpenUnderlay;                     // the background under a dotted pen's gaps
  QPen m_qpenText;
  QBrush m_qbrush;
  int m_nBatches = 0;                         // open batches: links are queued
  std::vector<CDirectRaster::CBand> m_bands;  // queued, in drawing order
  std::optional<CDirectRaster> m_bandRaster;  // where they go
  std::vector<uint64_t> m_covered;            // reused by FlushBands
  struct CStamp {
    QSize size;
    QRgb penColour, brushColour;
    int nPenStyle, nPenWidth;
    int nPad;
    QImage image;
  };
  std::vector<CStamp> m_stamps;           // the ellipses drawn so far in this paint
  std::optional<CDirectRaster> m_raster;  // what DirectRaster found for the image's pixels
  const uchar* m_pRasterBits = nullptr;
  bool m_bRasterKnown = false;
  CWorld m_world;
  bool m_bWorldKnown = false;
  bool m_bPainterLent = false;  // GetPainter handed it out: m_world is looked up every time
  bool m_bPensStale = true;     // the pens and the brush follow m_state when next used
  bool m_bBrushStale = true;
  bool m_bFontApplied = false;
  std::vector<std::pair<int, std::shared_ptr<const CQtPicture>>> m_pictures;  // by id, as loaded
  POINT m_ptCurrent{};
  QPolygon m_polyline;  // reused between calls
};
