#include "platform/qt/qt_dc.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/qt/qt_device_raster.h"
#include "platform/qt/qt_picture.h"

namespace {

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// GDI's default font is about 16 pixels from the top of the cell to the bottom.
constexpr int kDefaultCellHeight = 16;
// Sizes beyond these come only from damaged files; they would take the font engine
// minutes to render.
constexpr int kMaxFontPixels = 2048;
// The largest picture a blit stretches to.
constexpr int kMaxBlitExtent = 16384;
// Scaled down, an ellipse no larger than this many device pixels each way is drawn as its
// filling alone, and text whose characters would be fewer pixels high than this many is
// left out: neither could be made out.
constexpr int kSmallestOutlinedEllipse = 3;
constexpr double kSmallestLegibleText = 5.0;

QColor ToQColor(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }
// The same colour as a pixel value (what ToQColor(cr).rgb() gives), without a QColor.
QRgb ToRgb(COLORREF cr) { return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

QRect NormalizedRect(const RECT& rc) {
  const int l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
  const int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  return QRect(l, t, r - l, b - t);
}

bool IsDigitFace(const QString& face) {
  return face.compare(QLatin1String("Digital-7 Mono"), Qt::CaseInsensitive) == 0 ||
         face.compare(QLatin1String("Digital-7"), Qt::CaseInsensitive) == 0;
}

using FontKey = std::tuple<int, int, int, int, int, int, std::string>;

}  // namespace

// ---------------------------------------------------------------------------
// Construction

CQtDC::CQtDC(QPaintDevice* pDevice, CQtTextCache* pTextCache)
    : m_pOwnedPainter(std::make_unique<QPainter>(pDevice)), m_pPainter(m_pOwnedPainter.get()) {
  if (pTextCache != nullptr) m_pTextCache = pTextCache;
  BeginPainting();
}

CQtDC::CQtDC(QPainter* pPainter, CQtTextCache* pTextCache) : m_pPainter(pPainter) {
  if (pTextCache != nullptr) m_pTextCache = pTextCache;
  m_pPainter->save();  // the caller's painter gets its own state back at the end
  BeginPainting();
}

CQtDC::~CQtDC() {
  FlushBands();
  if (m_pOwnedPainter) {
    m_pOwnedPainter->end();
  } else {
    while (!m_saved.empty()) {
      m_saved.pop_back();
      m_pPainter->restore();
    }
    m_pPainter->restore();
  }
}

std::unique_ptr<CQtDC> CQtDC::CreateMeasuringDC() {
  auto pImage = std::make_unique<QImage>(16, 16, QImage::Format_RGB32);
  pImage->fill(Qt::white);
  auto pDC = std::make_unique<CQtDC>(pImage.get());
  pDC->m_pOwnedImage = std::move(pImage);  // destroyed after the painter has ended
  return pDC;
}

void CQtDC::BeginPainting() {
  QPaintDevice* pDevice = m_pPainter->device();
  if (pDevice != nullptr && pDevice->devType() == QInternal::Image) m_pImage = static_cast<QImage*>(pDevice);
  m_baseTransform = m_pPainter->worldTransform();
  m_pPainter->setRenderHint(QPainter::Antialiasing, false);
  m_pPainter->setRenderHint(QPainter::TextAntialiasing, false);
  m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  m_pPainter->setBackgroundMode(Qt::TransparentMode);
  m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  m_font = FontFromLogFont(m_state.font);
  ApplyMapping();
}

// ---------------------------------------------------------------------------
// Fonts

QString CQtDC::SevenSegmentFamily() {
  static const QString s_family = [] {
    const QStringList families = QFontDatabase::families();
    for (const char* pszWanted : {"DSEG7 Classic Mono", "DSEG7 Classic", "DSEG7 Modern"}) {
      if (families.contains(QLatin1String(pszWanted), Qt::CaseInsensitive)) return QString::fromLatin1(pszWanted);
    }
    for (const QString& family : families) {
      if (family.startsWith(QLatin1String("DSEG7"), Qt::CaseInsensitive)) return family;
    }
    return QString();
  }();
  return s_family;
}

bool CQtDC::HasFontFace(const std::string& face) const {
  return QFontDatabase::hasFamily(QString::fromStdString(face));
}

QFont CQtDC::FontFromLogFont(const LOGFONT& lf) {
  static std::mutex s_mutex;
  static std::map<FontKey, QFont> s_fonts;
  const FontKey key{lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfFaceName};
  std::lock_guard lock(s_mutex);
  if (auto it = s_fonts.find(key); it != s_fonts.end()) return it->second;

  QFont font;
  QString face = QString::fromStdString(lf.lfFaceName);
  if (!face.isEmpty()) {
    if (IsDigitFace(face) && !QFontDatabase::hasFamily(face) && !SevenSegmentFamily().isEmpty()) {
      face = SevenSegmentFamily();
    }
    font.setFamilies({face});
  }
  // Exact text colours on the canvas, and no kerning, as the GDI text output has none.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setKerning(false);
  font.setWeight(lf.lfWeight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 1, 1000)));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);

  const int64_t nHeight = lf.lfHeight;
  if (nHeight < 0) {
    // The character height: Qt's pixel size is the em height.
    font.setPixelSize(static_cast<int>(std::clamp<int64_t>(-nHeight, 1, kMaxFontPixels)));
  } else {
    // The cell height (ascent + descent): scale the em height to reach it.
    const int64_t nCell = nHeight == 0 ? kDefaultCellHeight : std::min<int64_t>(nHeight, kMaxFontPixels);
    font.setPixelSize(100);
    const QFontMetricsF fm(font);
    const double cell100 = fm.ascent() + fm.descent();
    const double pixels = cell100 > 0 ? nCell * 100.0 / cell100 : static_cast<double>(nCell);
    font.setPixelSize(std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxFontPixels));
  }
  if (lf.lfWidth > 0) {
    // A given average width stretches the face to it.
    const QFontMetricsF fm(font);
    const double avg = fm.averageCharWidth();
    if (avg > 0) {
      const double stretch = std::min<double>(lf.lfWidth, kMaxFontPixels) * 100.0 / avg;
      font.setStretch(std::clamp(static_cast<int>(std::lround(stretch)), 1, 4000));
    }
  }
  if (s_fonts.size() >= 512) s_fonts.clear();
  s_fonts.emplace(key, font);
  return font;
}

void CQtDC::ApplyFont() {
  if (m_bFontApplied) return;
  m_pPainter->setFont(m_font);
  m_bFontApplied = true;
}

CQtTextCache::CFace& CQtTextCache::Face(const LOGFONT& lf, const QFont& font, QPaintDevice* pDevice) {
  constexpr size_t kMaxFaces = 64;
  if (pDevice->logicalDpiX() != m_nDpiX || pDevice->logicalDpiY() != m_nDpiY || m_faces.size() >= kMaxFaces) {
    m_faces.clear();
    m_nDpiX = pDevice->logicalDpiX();
    m_nDpiY = pDevice->logicalDpiY();
  }
  const Key key{lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfFaceName};
  std::unique_ptr<CFace>& pFace = m_faces[key];
  if (pFace == nullptr) pFace = std::make_unique<CFace>(font, pDevice);
  return *pFace;
}

CQtTextCache::CFace::CFace(const QFont& font, QPaintDevice* pDevice)
    : m_metrics(font, pDevice), m_rDrop(m_metrics.ascent() - QFontMetricsF(font, pDevice).ascent()) {}

const QStaticText& CQtTextCache::CFace::LaidOut(const QString& line) {
  constexpr qsizetype kMaxLaidOut = 512;
  auto it = m_laidOut.find(line);
  if (it == m_laidOut.end()) {
    if (m_laidOut.size() >= kMaxLaidOut) m_laidOut.clear();
    QStaticText laidOut(line);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    it = m_laidOut.insert(line, laidOut);
  }
  return *it;
}

const CQtTextCache::CFace::CStamp& CQtTextCache::CFace::Stamp(const QString& line, QRgb rgb, const QFont& font) {
  constexpr qsizetype kMaxStamps = 512;
  auto it = m_stamps.find(line);
  if (it != m_stamps.end() && it->rgb == rgb) return *it;
  if (it == m_stamps.end() && m_stamps.size() >= kMaxStamps) m_stamps.clear();
  // Room all round for what reaches beyond the text's advance (overhangs, accents).
  const int nPad = m_metrics.height();
  const int nWidth = std::max(m_metrics.horizontalAdvance(line), m_metrics.boundingRect(line).right() + 1);
  QImage canvas(std::max(nWidth, 0) + 3 * nPad, m_metrics.height() + 2 * nPad, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QPen(QColor::fromRgb(rgb)));
    painter.drawStaticText(QPointF(nPad, nPad + m_rDrop), LaidOut(line));
  }
  // Kept only where the text drew.
  int nLeft = canvas.width(), nTop = canvas.height(), nRight = -1, nBottom = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    const QRgb* pLine = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      if (qAlpha(pLine[x]) == 0) continue;
      nLeft = std::min(nLeft, x), nRight = std::max(nRight, x);
      nTop = std::min(nTop, y), nBottom = std::max(nBottom, y);
    }
  }
  CStamp stamp;
  stamp.rgb = rgb;
  if (nRight >= 0) {
    stamp.image = canvas.copy(nLeft, nTop, nRight - nLeft + 1, nBottom - nTop + 1);
    stamp.offset = QPoint(nLeft - nPad, nTop - nPad);
  }
  return *m_stamps.insert(line, stamp);
}

CQtTextCache::CFace& CQtDC::Face() {
  if (m_pFace == nullptr) m_pFace = &m_pTextCache->Face(m_state.font, m_font, m_pPainter->device());
  return *m_pFace;
}

const QFontMetrics& CQtDC::Metrics() { return Face().Metrics(); }

// ---------------------------------------------------------------------------
// State

// Pens and the brush are built when a shape first needs them: a picture selects many of
// them (a pen per link, a brush per contact dot) that are used only through their colour.
const QPen& CQtDC::Pen() {
  if (m_bPensStale) RebuildPens();
  return m_qpen;
}

const QPen& CQtDC::UnderlayPen() {
  if (m_bPensStale) RebuildPens();
  return m_qpenUnderlay;
}

const QPen& CQtDC::TextPen() {
  if (m_bPensStale) RebuildPens();
  return m_qpenText;
}

const QBrush& CQtDC::Brush() {
  if (m_bBrushStale) RebuildBrush();
  return m_qbrush;
}

void CQtDC::RebuildPens() {
  m_bPensStale = false;
  const CPen& pen = m_state.pen;
  const QColor color = ToQColor(pen.crColor);
  if (pen.nStyle == PS_NULL) {
    m_qpen = QPen(Qt::NoPen);
  } else if (pen.nStyle == PS_DOT) {
    // Three pixels on, three off: the period divides the selection frame's 18-pixel crawl.
    m_qpen = QPen(color, 0, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    m_qpen.setDashPattern({3.0, 3.0});
  } else if (pen.nWidth <= 1) {
    // One pixel wide; a flat cap leaves out the last pixel of a line, as LineTo does.
    m_qpen = QPen(color, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  } else {
    m_qpen = QPen(color, pen.nWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  }
  m_qpenUnderlay = QPen(ToQColor(m_state.crBk), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  m_qpenText = QPen(ToQColor(m_state.crText));
}

void CQtDC::RebuildBrush() {
  m_bBrushStale = false;
  m_qbrush = m_state.brush.bNull ? QBrush(Qt::NoBrush) : QBrush(ToQColor(m_state.brush.crColor));
}

CPen CQtDC::SelectPen(const CPen& pen) {
  CPen old = m_state.pen;
  if (!(pen == old)) {
    m_state.pen = pen;
    m_bPensStale = true;
  }
  return old;
}

CBrush CQtDC::SelectBrush(const CBrush& brush) {
  CBrush old = m_state.brush;
  if (!(brush == old)) {
    m_state.brush = brush;
    m_bBrushStale = true;
  }
  return old;
}

LOGFONT CQtDC::SelectFont(const LOGFONT& font) {
  LOGFONT old = m_state.font;
  if (!(font == old)) {
    m_state.font = font;
    m_font = FontFromLogFont(font);
    m_pFace = nullptr;
    m_bFontApplied = false;
  }
  return old;
}

int CQtDC::SetBkMode(int mode) {
  const int old = m_state.nBkMode;
  m_state.nBkMode = mode;
  return old;
}

COLORREF CQtDC::SetBkColor(COLORREF color) {
  const COLORREF old = m_state.crBk;
  m_state.crBk = color & 0x00FFFFFF;
  m_bPensStale = true;
  return old;
}

COLORREF CQtDC::SetTextColor(COLORREF color) {
  const COLORREF old = m_state.crText;
  m_state.crText = color & 0x00FFFFFF;
  m_bPensStale = true;
  return old;
}

int CQtDC::SetROP2(int mode) {
  // Only R2_COPYPEN is ever asked for; the value is kept for the caller to put back.
  const int old = m_state.nRop2;
  m_state.nRop2 = mode;
  return old;
}

int CQtDC::SetMapMode(int mode) {
  const int old = m_state.nMapMode;
  // Asked again for the mode in force (every symbol asks for MM_TEXT), the mapping stays
  // as it is, unless the painter was handed out and may have been moved.
  const SIZE one{1, 1};
  if (mode == old && !m_bPainterLent &&
      (mode == MM_ISOTROPIC || (m_state.sizeWindowExt == one && m_state.sizeViewportExt == one)))
    return old;
  m_state.nMapMode = mode;
  if (mode != MM_ISOTROPIC) {
    // One logical unit per pixel; the origins stay where they were.
    m_state.sizeWindowExt = SIZE{1, 1};
    m_state.sizeViewportExt = SIZE{1, 1};
  }
  ApplyMapping();
  return old;
}

void CQtDC::SetWindowOrg(POINT org) {
  m_state.ptWindowOrg = org;
  ApplyMapping();
}

void CQtDC::SetViewportOrg(POINT org) {
  m_state.ptViewportOrg = org;
  ApplyMapping();
}

void CQtDC::SetWindowExt(SIZE ext) {
  if (m_state.nMapMode != MM_ISOTROPIC || ext.cx == 0 || ext.cy == 0) return;  // as GDI: ignored
  m_state.sizeWindowExt = ext;
  ApplyMapping();
}

void CQtDC::SetViewportExt(SIZE ext) {
  if (m_state.nMapMode != MM_ISOTROPIC || ext.cx == 0 || ext.cy == 0) return;
  m_state.sizeViewportExt = ext;
  ApplyMapping();
}

void CQtDC::SetViewScale(POINT ptScroll, int nZoomPercent) {
  if (nZoomPercent <= 0) return;
  m_state.ptViewScroll = ptScroll;
  m_state.nViewZoom = nZoomPercent;
  ApplyMapping();
}

void CQtDC::ApplyMapping() {
  double sx = 1.0, sy = 1.0;
  if (m_state.nMapMode == MM_ISOTROPIC) {
    // Isotropic: both axes take the smaller of the two scales, each keeping its sign.
    sx = static_cast<double>(m_state.sizeViewportExt.cx) / m_state.sizeWindowExt.cx;
    sy = static_cast<double>(m_state.sizeViewportExt.cy) / m_state.sizeWindowExt.cy;
    const double s = std::min(std::fabs(sx), std::fabs(sy));
    sx = std::copysign(s, sx);
    sy = std::copysign(s, sy);
  }
  const POINT& wo = m_state.ptWindowOrg;
  const POINT& vo = m_state.ptViewportOrg;
  m_transform = QTransform(sx, 0, 0, sy, vo.x - wo.x * sx, vo.y - wo.y * sy);
  const double zoom = m_state.nViewZoom / 100.0;
  const QTransform view(zoom, 0, 0, zoom, -m_state.ptViewScroll.x, -m_state.ptViewScroll.y);
  m_pPainter->setWorldTransform(m_transform * view * m_baseTransform);
  WorldChanged();
}

void CQtDC::IntersectClipRect(const RECT& rc) { m_pPainter->setClipRect(NormalizedRect(rc), Qt::IntersectClip); }

int CQtDC::SaveDC() {
  m_saved.push_back(m_state);
  m_pPainter->save();  // the clip and the transform
  return static_cast<int>(m_saved.size());
}

void CQtDC::RestoreDC(int nSaved) {
  const int nCount = static_cast<int>(m_saved.size());
  const int nLevel = nSaved < 0 ? nCount + nSaved + 1 : nSaved;  // -1: the latest save
  if (nLevel < 1 || nLevel > nCount) return;
  State restored = m_state;
  while (static_cast<int>(m_saved.size()) >= nLevel) {
    restored = m_saved.back();
    m_saved.pop_back();
    m_pPainter->restore();
  }
  const bool bFontChanged = !(restored.font == m_state.font);
  m_state = restored;
  if (bFontChanged) {
    m_font = FontFromLogFont(m_state.font);
    m_pFace = nullptr;
  }
  m_bFontApplied = false;
  m_bPensStale = true;
  m_bBrushStale = true;
  ApplyMapping();
}

// ---------------------------------------------------------------------------
// Shapes

template <typename DrawFn>
void CQtDC::StrokeWithPen(DrawFn draw) {
  m_pPainter->setBrush(Qt::NoBrush);
  if (IsDotted() && m_state.nBkMode == OPAQUE) {
    m_pPainter->setPen(UnderlayPen());
    draw();
  }
  m_pPainter->setPen(Pen());
  draw();
}

void CQtDC::Rectangle(const RECT& rc) {
  FlushBands();
  const QRect r = NormalizedRect(rc);
  if (r.isEmpty()) return;
  if (!m_state.brush.bNull) m_pPainter->fillRect(r, ToQColor(m_state.brush.crColor));
  if (!HasPen()) return;
  if (m_state.pen.nWidth <= 1 && (r.width() == 1 || r.height() == 1)) {
    m_pPainter->fillRect(r, ToQColor(m_state.pen.crColor));
    return;
  }
  // The outline runs on the rectangle's last column and row, which a one-pixel pen
  // paints just inside (l..r-1, t..b-1).
  const QRect outline(r.left(), r.top(), r.width() - 1, r.height() - 1);
  StrokeWithPen([&] { m_pPainter->drawRect(outline); });
}

void CQtDC::Ellipse(const RECT& rc) {
  FlushBands();
  const QRect r = NormalizedRect(rc);
  if (r.isEmpty()) return;
  if (const CDeviceMapping* mapping = ShrinkingMapping()) {
    // A few device pixels across, the outline would cover the filling: the ellipse shows
    // as its filling's colour (a contact dot seen from afar keeps its value's colour).
    const QRect device = mapping->Map(rc);
    if (device.width() <= kSmallestOutlinedEllipse && device.height() <= kSmallestOutlinedEllipse) {
      if (!m_state.brush.bNull)
        FillDevice(device, m_state.brush.crColor);
      else if (HasPen())
        FillDevice(device, m_state.pen.crColor);
      return;
    }
  }
  const QRect shape(r.left(), r.top(), r.width() - 1, r.height() - 1);
  if (StampEllipse(shape)) return;
  if (!m_state.brush.bNull) {
    m_pPainter->setPen(HasPen() && !IsDotted() ? Pen() : QPen(ToQColor(m_state.brush.crColor), 0));
    m_pPainter->setBrush(Brush());
    m_pPainter->drawEllipse(shape);
    if (!IsDotted()) return;
  }
  if (HasPen()) StrokeWithPen([&] { m_pPainter->drawEllipse(shape); });
}

bool CQtDC::StampEllipse(const QRect& shape) {
  constexpr int kLargestStamp = 32;
  if (m_state.brush.bNull || IsDotted() || shape.width() > kLargestStamp || shape.height() > kLargestStamp)
    return false;
  const QTransform& world = m_pPainter->worldTransform();
  const double x = shape.left() + world.dx(), y = shape.top() + world.dy();
  if (world.type() > QTransform::TxTranslate || x != std::floor(x) || y != std::floor(y) || std::abs(x) > 1e9 ||
      std::abs(y) > 1e9 || m_pPainter->compositionMode() != QPainter::CompositionMode_SourceOver ||
      m_pPainter->opacity() != 1.0)
    return false;
  const CDirectRaster* raster = DirectRaster();
  if (!raster) return false;
  const bool bPen = HasPen();
  const QRgb penColour = ToQColor(bPen ? m_state.pen.crColor : m_state.brush.crColor).rgb();
  const QRgb brushColour = ToQColor(m_state.brush.crColor).rgb();
  const int nPenStyle = bPen ? m_state.pen.nStyle : PS_NULL, nPenWidth = bPen ? m_state.pen.nWidth : 0;
  auto it = std::find_if(m_stamps.begin(), m_stamps.end(), [&](const CStamp& stamp) {
    return stamp.size == shape.size() && stamp.penColour == penColour && stamp.brushColour == brushColour &&
           stamp.nPenStyle == nPenStyle && stamp.nPenWidth == nPenWidth;
  });
  if (it == m_stamps.end()) {
    // Drawn exactly as the painter draws it here (no smoothing, so every pixel is either
    // the ellipse's or untouched), with room for a wide pen's reach.
    const int nPad = std::max(1, nPenWidth) + 1;
    QImage image(shape.width() + 1 + 2 * nPad, shape.height() + 1 + 2 * nPad, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setPen(bPen ? Pen() : QPen(ToQColor(m_state.brush.crColor), 0));
      painter.setBrush(Brush());
      painter.drawEllipse(QRect(nPad, nPad, shape.width(), shape.height()));
    }
    constexpr size_t kMaxStamps = 32;
    if (m_stamps.size() >= kMaxStamps) m_stamps.clear();
    m_stamps.push_back(CStamp{shape.size(), penColour, brushColour, nPenStyle, nPenWidth, nPad, image});
    it = m_stamps.end() - 1;
  }
  raster->Blit(it->image, QPoint(static_cast<int>(x) - it->nPad, static_cast<int>(y) - it->nPad));
  return true;
}

const CQtDC::CWorld& CQtDC::World() {
  if (!m_bWorldKnown || m_bPainterLent) {
    const QTransform& world = m_pPainter->worldTransform();
    m_world.type = world.type();
    m_world.mapping = CDeviceMapping::Of(world);
    m_bWorldKnown = true;
  }
  return m_world;
}

const CDeviceMapping* CQtDC::ZoomMapping() {
  const CWorld& world = World();
  if (world.type <= QTransform::TxTranslate || !world.mapping) return nullptr;
  return &*world.mapping;
}

const CDeviceMapping* CQtDC::ShrinkingMapping() {
  const CDeviceMapping* pMapping = ZoomMapping();
  return pMapping != nullptr && pMapping->ShrinksAnyAxis() ? pMapping : nullptr;
}

const CDirectRaster* CQtDC::DirectRaster() {
  if (m_pImage == nullptr || m_pPainter->hasClipping() || !m_pImage->isDetached()) return nullptr;
  // Looked up again only when the image's pixels moved.
  if (!m_bRasterKnown || m_pImage->constBits() != m_pRasterBits) {
    m_raster = CDirectRaster::Of(*m_pImage);
    m_pRasterBits = m_pImage->constBits();
    m_bRasterKnown = true;
  }
  return m_raster ? &*m_raster : nullptr;
}

void CQtDC::EndBatch() {
  if (m_nBatches > 0 && --m_nBatches == 0) FlushBands();
}

void CQtDC::QueueBand(const CDirectRaster& raster, const QRect& r, QRgb rgb) {
  if (m_nBatches == 0) {
    raster.Fill(r, rgb);
    return;
  }
  if (!raster.Meets(r)) return;  // off the picture: nothing to lay down or to cover
  if (m_bands.empty()) m_bandRaster = raster;
  m_bands.push_back(CDirectRaster::CBand{r, rgb});
}

void CQtDC::FlushBands() {
  if (m_bands.empty()) return;
  // Laid down as they come while they cover the image a few times at most (a canvas at its
  // actual size, even a crowded one); when they lie over one another many times (a
  // zoomed-out canvas), each pixel once. A plain fill writes a pixel for about what the
  // each-pixel-once fill spends testing it, and that one also clears its tables first.
  // Either way a pixel takes the last band's colour.
  constexpr size_t kManyBands = 32;
  constexpr int64_t kLayersWorthTesting = 4;
  const int64_t nWorthTesting = kLayersWorthTesting * m_bandRaster->Area();
  int64_t nArea = 0;
  if (m_bands.size() >= kManyBands) {
    for (auto it = m_bands.begin(); it != m_bands.end() && nArea <= nWorthTesting; ++it)
      nArea += m_bandRaster->AreaOf(it->r);
  }
  if (nArea <= nWorthTesting) {
    for (const CDirectRaster::CBand& band : m_bands) m_bandRaster->Fill(band.r, band.rgb);
  } else {
    m_bandRaster->FillInOrder(m_bands, m_covered);
  }
  m_bands.clear();
}

void CQtDC::FillDevice(const QRect& r, COLORREF color) {
  FlushBands();
  if (const CDirectRaster* raster = DirectRaster()) {
    raster->Fill(r, ToRgb(color));
    return;
  }
  const QTransform world = m_pPainter->worldTransform();
  m_pPainter->resetTransform();
  m_pPainter->fillRect(r, ToQColor(color));
  m_pPainter->setWorldTransform(world);
}

void CQtDC::BlitDevice(const QImage& image, QPoint pt) {
  FlushBands();
  if (const CDirectRaster* raster = DirectRaster()) {
    raster->Blit(image, pt);
    return;
  }
  const QTransform world = m_pPainter->worldTransform();
  m_pPainter->resetTransform();
  m_pPainter->drawImage(pt, image);
  m_pPainter->setWorldTransform(world);
}

bool CQtDC::FillAxisAlignedPolyline(const POINT* pts, int count) {
  const CPen& pen = m_state.pen;
  if (pen.nStyle != PS_SOLID || pen.nWidth != 2) return false;
  for (int i = 1; i < count; ++i) {
    if (pts[i].x != pts[i - 1].x && pts[i].y != pts[i - 1].y) return false;
  }
  // Links run only across and down with a two-pixel pen: each run is a band two pixels
  // wide reaching one pixel past both of its ends, which also fills the corners. These are
  // exactly the pixels of the stroked line (wider pens round their corners), without
  // building a path per link. Zoomed, the band covers the device pixels it maps to, at
  // least one wide, so that a link seen from afar keeps its colour; on an image the bands
  // are written straight into its pixels.
  const CWorld& world = World();
  const CDirectRaster* raster = world.mapping ? DirectRaster() : nullptr;
  if (!raster && world.type > QTransform::TxTranslate) return false;
  if (!raster) FlushBands();  // painted now, after what waits
  const int w = pen.nWidth, a = w / 2;
  const auto band = [&](int i) {
    const POINT& p = pts[i - 1];
    const POINT& q = pts[i];
    const int x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
    const int y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    return RECT{x0 - a, y0 - a, x1 - a + w, y1 - a + w};
  };
  if (!raster) {
    const QColor color = ToQColor(pen.crColor);
    for (int i = 1; i < count; ++i) {
      const RECT rc = band(i);
      m_pPainter->fillRect(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top), color);
    }
    return true;
  }
  const QRgb rgb = ToRgb(pen.crColor);
  // A few runs mapped together before any is queued.
  constexpr int kRunsAtOnce = 8;
  RECT runs[kRunsAtOnce];
  QRect mapped[kRunsAtOnce];
  for (int i = 1; i < count; i += kRunsAtOnce) {
    const int n = std::min(kRunsAtOnce, count - i);
    for (int k = 0; k < n; ++k) runs[k] = band(i + k);
    world.mapping->MapAll(runs, n, mapped);
    for (int k = 0; k < n; ++k) QueueBand(*raster, mapped[k], rgb);
  }
  return true;
}

void CQtDC::Polyline(const POINT* pts, int count) {
  if (pts == nullptr || count < 2 || !HasPen()) return;
  if (FillAxisAlignedPolyline(pts, count)) return;
  FlushBands();
  m_polyline.resize(count);
  for (int i = 0; i < count; ++i) m_polyline[i] = QPoint(pts[i].x, pts[i].y);
  StrokeWithPen([&] { m_pPainter->drawPolyline(m_polyline.constData(), count); });
}

void CQtDC::MoveTo(POINT pt) { m_ptCurrent = pt; }

void CQtDC::LineTo(POINT pt) {
  FlushBands();
  if (HasPen()) {
    const QPoint from(m_ptCurrent.x, m_ptCurrent.y), to(pt.x, pt.y);
    StrokeWithPen([&] { m_pPainter->drawLine(from, to); });
  }
  m_ptCurrent = pt;
}

void CQtDC::FillRects(const RECT* prc, int nCount) {
  FlushBands();
  if (prc == nullptr || nCount <= 0 || m_state.brush.bNull) return;
  if (FillRectsOnImage(prc, nCount)) return;
  const QColor colour = ToQColor(m_state.brush.crColor);
  for (int i = 0; i < nCount; ++i) {
    const QRect r = NormalizedRect(prc[i]);
    if (!r.isEmpty()) m_pPainter->fillRect(r, colour);
  }
}

// Thousands of one-pixel bars cost more in the painter's per-call work than in pixels:
// on a 32-bit image with no scaling and at most a rectangular clip, the pixels are
// written straight into the image, exactly as fillRect would write them.
bool CQtDC::FillRectsOnImage(const RECT* prc, int nCount) {
  if (m_pImage == nullptr) return false;
  const QImage::Format nFormat = m_pImage->format();
  if (nFormat != QImage::Format_RGB32 && nFormat != QImage::Format_ARGB32 &&
      nFormat != QImage::Format_ARGB32_Premultiplied)
    return false;
  if (m_pPainter->compositionMode() != QPainter::CompositionMode_SourceOver || m_pPainter->opacity() != 1.0)
    return false;
  const QTransform world = m_pPainter->worldTransform();
  if (world.type() > QTransform::TxTranslate || m_pImage->devicePixelRatio() != 1.0) return false;
  const int dx = static_cast<int>(world.dx()), dy = static_cast<int>(world.dy());
  if (dx != world.dx() || dy != world.dy()) return false;
  QRect clip = m_pImage->rect();
  if (m_pPainter->hasClipping()) {
    const QRegion region = m_pPainter->clipRegion();
    if (region.rectCount() > 1) return false;
    clip &= region.boundingRect().translated(dx, dy);
  }
  const QRgb pixel = ToQColor(m_state.brush.crColor).rgb() | 0xFF000000u;
  uchar* pBits = const_cast<uchar*>(m_pImage->constBits());  // in place: the painter draws on the same pixels
  const qsizetype nStride = m_pImage->bytesPerLine();
  // Plain integer clipping: the bars come by the thousand (a timing diagram's edges), and
  // most are one pixel wide.
  const int64_t nClipLeft = clip.left(), nClipTop = clip.top();
  const int64_t nClipRight = int64_t{clip.right()} + 1, nClipBottom = int64_t{clip.bottom()} + 1;
  for (int i = 0; i < nCount; ++i) {
    const RECT& rc = prc[i];
    const int64_t l = std::max<int64_t>(int64_t{std::min(rc.left, rc.right)} + dx, nClipLeft);
    const int64_t r = std::min<int64_t>(int64_t{std::max(rc.left, rc.right)} + dx, nClipRight);
    const int64_t t = std::max<int64_t>(int64_t{std::min(rc.top, rc.bottom)} + dy, nClipTop);
    const int64_t b = std::min<int64_t>(int64_t{std::max(rc.top, rc.bottom)} + dy, nClipBottom);
    if (l >= r || t >= b) continue;
    uchar* pLine = pBits + t * nStride;
    if (r - l == 1) {
      for (int64_t y = t; y < b; ++y, pLine += nStride) reinterpret_cast<QRgb*>(pLine)[l] = pixel;
      continue;
    }
    for (int64_t y = t; y < b; ++y, pLine += nStride) {
      QRgb* pRow = reinterpret_cast<QRgb*>(pLine);
      for (int64_t x = l; x < r; ++x) pRow[x] = pixel;
    }
  }
  return true;
}

void CQtDC::FillWhite(const RECT& rc) {
  FlushBands();
  const QRect r = NormalizedRect(rc);
  if (!r.isEmpty()) m_pPainter->fillRect(r, Qt::white);
}

void CQtDC::SetPixel(int x, int y, COLORREF color) {
  FlushBands();
  if (World().type <= QTransform::TxTranslate) {
    m_pPainter->fillRect(QRect(x, y, 1, 1), ToQColor(color));
    return;
  }
  if (const CDeviceMapping* mapping = ZoomMapping()) {
    FillDevice(mapping->Map(RECT{x, y, x + 1, y + 1}), color);
    return;
  }
  const QColor qcolor = ToQColor(color);
  // The device pixels the logical pixel covers, at least one; the clip stays in force.
  const QTransform world = m_pPainter->worldTransform();
  const QPointF from = world.map(QPointF(x, y));
  const QPointF to = world.map(QPointF(x + 1.0, y + 1.0));
  const int l = static_cast<int>(std::floor(std::min(from.x(), to.x())));
  const int t = static_cast<int>(std::floor(std::min(from.y(), to.y())));
  const int r = std::max(l + 1, static_cast<int>(std::floor(std::max(from.x(), to.x()))));
  const int b = std::max(t + 1, static_cast<int>(std::floor(std::max(from.y(), to.y()))));
  m_pPainter->resetTransform();
  m_pPainter->fillRect(QRect(l, t, r - l, b - t), qcolor);
  m_pPainter->setWorldTransform(world);
}

COLORREF CQtDC::GetPixel(int x, int y) {
  FlushBands();
  if (m_pImage == nullptr) return CLR_INVALID;
  const QPointF device = m_pPainter->worldTransform().map(QPointF(x, y));
  const int dx = static_cast<int>(std::floor(device.x())), dy = static_cast<int>(std::floor(device.y()));
  if (!m_pImage->valid(dx, dy)) return CLR_INVALID;
  const QRgb px = m_pImage->pixel(dx, dy);
  return RGB(qRed(px), qGreen(px), qBlue(px));
}

// ---------------------------------------------------------------------------
// Text

bool CQtDC::IsTextTooSmall() {
  const CDeviceMapping* mapping = ShrinkingMapping();
  if (mapping == nullptr) return false;
  const QFontMetrics& fm = Metrics();
  return (fm.ascent() + fm.descent()) * mapping->SmallerScale() < kSmallestLegibleText;
}

void CQtDC::DrawTextLine(int x, int y, const QString& line) {
  const QFontMetrics& fm = Metrics();
  if (m_state.nBkMode == OPAQUE) {
    m_pPainter->fillRect(QRect(x, y, fm.horizontalAdvance(line), fm.ascent() + fm.descent()), ToQColor(m_state.crBk));
  }
  if (line.isEmpty() || IsTextTooSmall()) return;
  CQtTextCache::CFace& face = Face();
  // Moved by whole pixels onto an image, the text's pixels are copied from the picture of
  // it drawn once (a timing diagram writes a thousand values a paint).
  const QTransform& world = m_pPainter->worldTransform();
  const double dx = x + world.dx(), dy = y + world.dy();
  if (world.type() <= QTransform::TxTranslate && dx == std::floor(dx) && dy == std::floor(dy) && std::abs(dx) < 1e9 &&
      std::abs(dy) < 1e9 && m_pPainter->compositionMode() == QPainter::CompositionMode_SourceOver &&
      m_pPainter->opacity() == 1.0) {
    if (const CDirectRaster* raster = DirectRaster()) {
      const CQtTextCache::CFace::CStamp& stamp = face.Stamp(line, TextPen().color().rgba(), m_font);
      if (!stamp.image.isNull())
        raster->Blit(stamp.image, QPoint(static_cast<int>(dx), static_cast<int>(dy)) + stamp.offset);
      return;
    }
  }
  m_pPainter->setPen(TextPen());
  // GDI places text by the top of its cell. A laid-out text hangs from the font's exact
  // ascent; the baseline stays where a cell of whole pixels puts it.
  m_pPainter->drawStaticText(QPointF(x, y + face.Drop()), face.LaidOut(line));
}

void CQtDC::TextOut(int x, int y, const std::string& utf8) {
  FlushBands();
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  ApplyFont();
  const int nEscapement = m_state.font.lfEscapement % 3600;
  if (nEscapement == 0) {
    DrawTextLine(x, y, text);
    return;
  }
  // Escapement turns the text counter-clockwise about its reference point.
  m_pPainter->save();
  m_pPainter->translate(x, y);
  m_pPainter->rotate(-nEscapement / 10.0);
  WorldChanged();
  DrawTextLine(0, 0, text);
  m_pPainter->restore();
  WorldChanged();
}

std::vector<QString> CQtDC::LayoutLines(const QString& text, int nWrapWidth) {
  QString normalized = text;
  normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  std::vector<QString> lines;
  const QFontMetrics& fm = Metrics();
  for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
    if (nWrapWidth <= 0) {
      lines.push_back(paragraph);
      continue;
    }
    // Breaks between words; a word wider than the rectangle keeps a line of its own.
    QString line;
    bool bFirst = true;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
      if (bFirst) {
        line = word;
        bFirst = false;
        continue;
      }
      const QString candidate = line + QLatin1Char(' ') + word;
      if (fm.horizontalAdvance(candidate) <= nWrapWidth) {
        line = candidate;
      } else {
        lines.push_back(line);
        line = word;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

int CQtDC::DrawText(const std::string& utf8, RECT& rc, unsigned format) {
  FlushBands();
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  ApplyFont();
  const int nWrap = (format & DT_WORDBREAK) ? rc.right - rc.left : 0;
  const std::vector<QString> lines = LayoutLines(text, nWrap);
  const QFontMetrics& fm = Metrics();
  const int nLineHeight = fm.ascent() + fm.descent();
  const int nHeight = nLineHeight * static_cast<int>(lines.size());

  if (format & DT_CALCRECT) {
    int nWidth = 0;
    for (const QString& line : lines) nWidth = std::max(nWidth, fm.horizontalAdvance(line));
    rc.right = rc.left + nWidth;
    rc.bottom = rc.top + nHeight;
    return nHeight;
  }

  m_pPainter->save();
  const int nEscapement = m_state.font.lfEscapement % 3600;
  if (nEscapement != 0) {
    // Turned text is laid out as if level and turned about the rectangle's centre; it no
    // longer fits the level rectangle, so it is not clipped to it.
    const QPointF centre((rc.left + rc.right) / 2.0, (rc.top + rc.bottom) / 2.0);
    m_pPainter->translate(centre);
    m_pPainter->rotate(-nEscapement / 10.0);
    m_pPainter->translate(-centre);
    WorldChanged();
  } else if (!(format & DT_NOCLIP)) {
    m_pPainter->setClipRect(NormalizedRect(rc), Qt::IntersectClip);
  }
  int y = rc.top;
  for (const QString& line : lines) {
    int x = rc.left;
    if (format & DT_CENTER)
      x = (rc.left + rc.right - fm.horizontalAdvance(line)) / 2;
    else if (format & DT_RIGHT)
      x = rc.right - fm.horizontalAdvance(line);
    DrawTextLine(x, y, line);
    y += nLineHeight;
  }
  m_pPainter->restore();
  WorldChanged();
  return nHeight;
}

// ---------------------------------------------------------------------------
// Pictures

CBitmap CQtDC::LoadBitmap(int nId) {
  CBitmap bmp;
  bmp.m_nId = nId;
  if (std::shared_ptr<const CQtPicture> pPicture = Picture(nId)) {
    bmp.m_size = SIZE{pPicture->Width(), pPicture->Height()};
    bmp.m_pImpl = pPicture;
  }
  return bmp;
}

std::shared_ptr<const CQtPicture> CQtDC::ResolvePicture(const CBitmap& bmp) {
  if (bmp.m_pImpl == nullptr) return nullptr;
  // Looked up by id, so a bitmap handed over from another kind of device context is
  // never mistaken for a decoded picture.
  return Picture(bmp.m_nId);
}

std::shared_ptr<const CQtPicture> CQtDC::Picture(int nId) {
  // Each symbol loads its picture and draws it: the pictures this context drew are kept
  // at hand, as the picture cache would give them again.
  constexpr size_t kMaxKept = 64;
  for (const auto& [nKeptId, pPicture] : m_pictures)
    if (nKeptId == nId) return pPicture;
  std::shared_ptr<const CQtPicture> pPicture = CQtPicture::Load(nId);
  if (m_pictures.size() >= kMaxKept) m_pictures.clear();
  m_pictures.emplace_back(nId, pPicture);
  return pPicture;
}

void CQtDC::DrawPicture(const CBitmap& bmp, const RECT& rc, bool bSilhouette) {
  FlushBands();
  const std::shared_ptr<const CQtPicture> pPicture = ResolvePicture(bmp);
  if (!pPicture) return;
  const int64_t nWidth = std::llabs(static_cast<int64_t>(rc.right) - rc.left);
  const int64_t nHeight = std::llabs(static_cast<int64_t>(rc.bottom) - rc.top);
  if (nWidth == 0 || nHeight == 0 || nWidth > kMaxBlitExtent || nHeight > kMaxBlitExtent) return;
  const bool bMirrorX = rc.right < rc.left, bMirrorY = rc.bottom < rc.top;
  if (const CDeviceMapping* mapping = ZoomMapping()) {
    // Zoomed: the picture is stretched to the device pixels it covers (once per size),
    // keeping its thin lines when it shrinks, and laid down unscaled.
    const QRect device = mapping->Map(rc);
    if (device.width() > kMaxBlitExtent || device.height() > kMaxBlitExtent) return;
    const QImage image = pPicture->Stretched(device.width(), device.height(), bMirrorX, bMirrorY, bSilhouette, true);
    if (!image.isNull()) BlitDevice(image, device.topLeft());
    return;
  }
  const QImage image =
      pPicture->Stretched(static_cast<int>(nWidth), static_cast<int>(nHeight), bMirrorX, bMirrorY, bSilhouette);
  if (image.isNull()) return;
  m_pPainter->drawImage(QPoint(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom)), image);
}

void CQtDC::DrawTransparent(const CBitmap& bmp, const RECT& rc) { DrawPicture(bmp, rc, false); }

void CQtDC::DrawSilhouette(const CBitmap& bmp, const RECT& rc) { DrawPicture(bmp, rc, true); }
