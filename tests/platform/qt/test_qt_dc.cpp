// Pixel checks of the Qt device context: the drawing code relies on GDI's exact edges,
// colours and text placement.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include <memory>
#include <optional>

#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_picture.h"
#include "resources/ids.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSilver = RGB(192, 192, 192);

// A yellow canvas, so that white drawing and untouched pixels differ.
class QtDCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    m_image = QImage(120, 100, QImage::Format_RGB32);
    m_image.fill(QColor(255, 255, 0));
    m_pDC = std::make_unique<CQtDC>(&m_image);
  }

  COLORREF Px(int x, int y) const {
    const QRgb px = m_image.pixel(x, y);
    return RGB(qRed(px), qGreen(px), qBlue(px));
  }
  // The first and last x of row y whose colour differs from the canvas; -1 when none.
  std::pair<int, int> InkSpanOfRow(int y) const {
    int first = -1, last = -1;
    for (int x = 0; x < m_image.width(); ++x) {
      if (Px(x, y) != kYellow) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return {first, last};
  }
  std::pair<int, int> InkSpanOfColumn(int x) const {
    int first = -1, last = -1;
    for (int y = 0; y < m_image.height(); ++y) {
      if (Px(x, y) != kYellow) {
        if (first < 0) first = y;
        last = y;
      }
    }
    return {first, last};
  }
  // Pixels of colour cr inside [x0, x1) x [y0, y1).
  int Count(COLORREF cr, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Px(x, y) == cr ? 1 : 0;
    return n;
  }

  QImage m_image;
  std::unique_ptr<CQtDC> m_pDC;
};

struct PixelExpectation {
  int x, y;
  COLORREF cr;
};

// ---------------------------------------------------------------------------
// Shapes

TEST_F(QtDCTest, RectangleCoversLeftAndTopEdgesButNotRightAndBottom) {
  struct Case {
    const char* name;
    CPen pen;
    CBrush brush;
    std::vector<PixelExpectation> expected;
  };
  const RECT rc{10, 10, 20, 15};
  const std::vector<Case> cases = {
      {"pen and brush",
       CPen{PS_SOLID, 0, kBlack},
       CBrush{false, kRed},
       {{10, 10, kBlack},
        {19, 14, kBlack},
        {19, 10, kBlack},
        {15, 12, kRed},
        {20, 12, kYellow},
        {15, 15, kYellow},
        {9, 12, kYellow}}},
      {"fill without outline",
       CPen{PS_NULL, 0, kBlack},
       CBrush{false, kRed},
       {{10, 10, kRed}, {19, 14, kRed}, {20, 14, kYellow}, {19, 15, kYellow}}},
      {"outline only",
       CPen{PS_SOLID, 0, kBlue},
       CBrush{true, kRed},
       {{15, 12, kYellow}, {19, 12, kBlue}, {15, 14, kBlue}, {20, 12, kYellow}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_image.fill(QColor(255, 255, 0));
    m_pDC->SelectPen(c.pen);
    m_pDC->SelectBrush(c.brush);
    m_pDC->Rectangle(rc);
    for (const PixelExpectation& e : c.expected) EXPECT_EQ(Px(e.x, e.y), e.cr) << "(" << e.x << ", " << e.y << ")";
  }
}

TEST_F(QtDCTest, ContactDotIsNinePixelsAcrossAndFilled) {
  // The contact dot: (x - 4, y - 4) to (x + 5, y + 5) around the contact.
  const POINT pt{40, 40};
  for (const CPen& pen : {CPen{PS_SOLID, 0, kBlack}, CPen{PS_NULL, 0, kBlack}}) {
    SCOPED_TRACE(pen.nStyle == PS_NULL ? "without outline" : "outlined");
    m_image.fill(QColor(255, 255, 0));
    m_pDC->SelectPen(pen);
    m_pDC->SelectBrush(CBrush{false, kRed});
    m_pDC->Ellipse(RECT{pt.x - 4, pt.y - 4, pt.x + 5, pt.y + 5});
    EXPECT_EQ(InkSpanOfRow(pt.y), std::make_pair(pt.x - 4, pt.x + 4));
    EXPECT_EQ(InkSpanOfColumn(pt.x), std::make_pair(pt.y - 4, pt.y + 4));
    EXPECT_EQ(Px(pt.x, pt.y), kRed);
    EXPECT_EQ(Px(pt.x - 4, pt.y - 4), kYellow);  // round, not square
  }
}

TEST_F(QtDCTest, LinesLeaveOutTheirLastPixelAndWidePensCoverTwoRows) {
  m_pDC->MoveTo(POINT{10, 5});
  m_pDC->LineTo(POINT{30, 5});
  EXPECT_EQ(InkSpanOfRow(5), std::make_pair(10, 29));

  // A link: width 2, horizontal then vertical.
  m_pDC->SelectPen(CPen{PS_SOLID, 2, kBlue});
  const POINT pts[] = {{10, 20}, {50, 20}, {50, 60}};
  m_pDC->Polyline(pts, 3);
  for (int x : {35, 40, 45}) {
    EXPECT_EQ(InkSpanOfColumn(x), std::make_pair(19, 20)) << "x " << x;
  }
  for (int y : {30, 45}) {
    EXPECT_EQ(Px(49, y), kBlue);
    EXPECT_EQ(Px(50, y), kBlue);
    EXPECT_EQ(Px(48, y), kYellow);
    EXPECT_EQ(Px(51, y), kYellow);
  }
  EXPECT_EQ(Px(49, 21), kBlue);  // the corner is filled
}

TEST_F(QtDCTest, SixPointLinkMatchesARoundCappedTwoPixelStroke) {
  // Links take a quicker road than a stroked path; the pixels must be the same.
  const POINT pts[6] = {{5, 8}, {40, 8}, {40, 50}, {90, 50}, {90, 95}, {97, 95}};
  m_pDC->SelectPen(CPen{PS_SOLID, 2, kRed});
  m_pDC->Polyline(pts, 6);
  QImage stroked(m_image.size(), QImage::Format_RGB32);
  stroked.fill(QColor(255, 255, 0));
  {
    QPainter painter(&stroked);
    painter.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPoint qpts[6];
    for (int i = 0; i < 6; ++i) qpts[i] = QPoint(pts[i].x, pts[i].y);
    painter.drawPolyline(qpts, 6);
  }
  EXPECT_EQ(m_image, stroked);
}

TEST_F(QtDCTest, DottedPenRepeatsEverySixPixelsWithOpaqueGaps) {
  m_pDC->SelectPen(CPen{PS_DOT, 0, kBlack});
  m_pDC->SetBkColor(kWhite);
  m_pDC->SetBkMode(OPAQUE);
  m_pDC->MoveTo(POINT{0, 10});
  m_pDC->LineTo(POINT{72, 10});
  m_pDC->SetBkMode(TRANSPARENT);
  m_pDC->MoveTo(POINT{0, 20});
  m_pDC->LineTo(POINT{72, 20});
  for (int x = 0; x < 72; ++x) {
    const bool bDot = x % 6 < 3;
    EXPECT_EQ(Px(x, 10), bDot ? kBlack : kWhite) << "opaque, x " << x;
    EXPECT_EQ(Px(x, 20), bDot ? kBlack : kYellow) << "transparent, x " << x;
  }
  // 18 pixels (the selection frame's crawl cycle) hold a whole number of periods.
  for (int x = 0; x < 18; ++x) EXPECT_EQ(Px(x, 10), Px(x + 18, 10));
}

TEST_F(QtDCTest, SetPixelPaintsOnePixelAndGetPixelReadsItBack) {
  // The grid dots: 2 x 2 pixels at each used grid point.
  for (POINT pt : {POINT{91, 76}, POINT{30, 25}}) {
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) m_pDC->SetPixel(pt.x + dx, pt.y + dy, RGB(128, 128, 128));
  }
  EXPECT_EQ(Count(RGB(128, 128, 128), 0, 0, 120, 100), 8);
  EXPECT_EQ(m_pDC->GetPixel(92, 77), RGB(128, 128, 128));
  EXPECT_EQ(m_pDC->GetPixel(93, 77), kYellow);
  EXPECT_EQ(m_pDC->GetPixel(-1, 5), 0xFFFFFFFFu);  // outside the surface
  EXPECT_EQ(m_pDC->GetPixel(500, 5), 0xFFFFFFFFu);

  // Both follow the mapping: logical (0, 0) at the window origin.
  m_pDC->SetWindowOrg(POINT{-10, -20});
  m_pDC->SetPixel(0, 0, kRed);
  EXPECT_EQ(Px(10, 20), kRed);
  EXPECT_EQ(m_pDC->GetPixel(0, 0), kRed);
}

TEST_F(QtDCTest, IsotropicMappingScalesBothAxesByTheSmallerRatio) {
  m_pDC->SelectPen(CPen{PS_NULL, 0, kBlack});
  m_pDC->SelectBrush(CBrush{false, kRed});
  m_pDC->SetMapMode(MM_ISOTROPIC);
  m_pDC->SetViewportOrg(POINT{0, 0});
  m_pDC->SetViewportExt(SIZE{200, 400});  // 2 across, 4 down: both take 2
  m_pDC->SetWindowOrg(POINT{50, 50});
  m_pDC->SetWindowExt(SIZE{100, 100});
  m_pDC->Rectangle(RECT{50, 50, 60, 60});
  EXPECT_EQ(InkSpanOfRow(5), std::make_pair(0, 19));
  EXPECT_EQ(InkSpanOfColumn(5), std::make_pair(0, 19));

  // Back to one unit per pixel; the origins stay.
  EXPECT_EQ(m_pDC->SetMapMode(MM_TEXT), MM_ISOTROPIC);
  m_image.fill(QColor(255, 255, 0));
  m_pDC->Rectangle(RECT{50, 50, 55, 55});
  EXPECT_EQ(InkSpanOfRow(2), std::make_pair(0, 4));
}

TEST_F(QtDCTest, ClipAndStateComeBackWithRestoreDC) {
  const int nSaved = m_pDC->SaveDC();
  m_pDC->SelectPen(CPen{PS_SOLID, 2, kRed});
  m_pDC->IntersectClipRect(RECT{10, 10, 20, 20});
  m_pDC->FillWhite(RECT{0, 0, 120, 100});
  EXPECT_EQ(Count(kWhite, 0, 0, 120, 100), 100);
  EXPECT_EQ(Px(10, 10), kWhite);
  EXPECT_EQ(Px(20, 20), kYellow);

  m_pDC->RestoreDC(nSaved);
  EXPECT_EQ(m_pDC->SelectPen(CPen{}), (CPen{PS_SOLID, 0, kBlack}));  // GDI's default pen again
  m_pDC->FillWhite(RECT{0, 0, 120, 100});
  EXPECT_EQ(Count(kWhite, 0, 0, 120, 100), 120 * 100);
}

// Many bars handed over at once come out exactly as the same rectangles drawn one by one
// without an outline, whatever the surface, the mapping and the clip.
TEST(QtDCFillRectsTest, BarsAtOnceMatchRectanglesWithoutOutline) {
  EnsureQtApp();
  struct Case {
    const char* name;
    QImage::Format nFormat;
    void (*prepare)(CDC&);
  };
  const Case cases[] = {
      {"plain", QImage::Format_RGB32, [](CDC&) {}},
      {"with alpha", QImage::Format_ARGB32_Premultiplied, [](CDC&) {}},
      {"16-bit surface", QImage::Format_RGB16, [](CDC&) {}},
      {"moved origin", QImage::Format_RGB32,
       [](CDC& dc) {
         dc.SetViewportOrg(POINT{7, -5});
       }},
      {"clipped", QImage::Format_RGB32,
       [](CDC& dc) {
         dc.IntersectClipRect(RECT{12, 8, 70, 50});
       }},
      {"scaled", QImage::Format_RGB32,
       [](CDC& dc) {
         dc.SetMapMode(MM_ISOTROPIC);
         dc.SetWindowExt(SIZE{100, 100});
         dc.SetViewportExt(SIZE{150, 150});
       }},
  };
  const RECT bars[] = {{0, 0, 30, 1},    {5, 3, 6, 40},       {40, 20, 20, 10},   // reversed
                       {50, 50, 50, 60}, {110, 90, 140, 130}, {-10, -10, 3, 3}};  // empty, partly outside
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage expected(120, 100, c.nFormat), actual(120, 100, c.nFormat);
    expected.fill(Qt::yellow);
    actual.fill(Qt::yellow);
    {
      CQtDC dc(&expected);
      c.prepare(dc);
      dc.SelectPen(CPen{PS_NULL, 0, kBlack});
      dc.SelectBrush(CBrush{false, kBlue});
      for (const RECT& rc : bars) dc.Rectangle(rc);
    }
    {
      CQtDC dc(&actual);
      c.prepare(dc);
      dc.SelectBrush(CBrush{false, kBlue});
      dc.FillRects(bars, static_cast<int>(std::size(bars)));
    }
    EXPECT_TRUE(actual == expected);
    QImage untouched(120, 100, c.nFormat);
    untouched.fill(Qt::yellow);
    EXPECT_FALSE(actual == untouched);
  }
}

// ---------------------------------------------------------------------------
// Pictures

// A 4 x 3 picture on a red key colour, with a key-coloured pixel inside it:
//   R G R B
//   R S S S
//   S S S R
constexpr int kTestPictureId = 90001;

class QtDCPictureTest : public QtDCTest {
 protected:
  void SetUp() override {
    QtDCTest::SetUp();
    QImage picture(4, 3, QImage::Format_RGB32);
    const QRgb R = qRgb(255, 0, 0), G = qRgb(0, 255, 0), B = qRgb(0, 0, 255), S = qRgb(192, 192, 192);
    const QRgb rows[3][4] = {{R, G, R, B}, {R, S, S, S}, {S, S, S, R}};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) picture.setPixel(x, y, rows[y][x]);
    CQtPicture::Register(kTestPictureId, picture);
    m_bmp = m_pDC->LoadBitmap(kTestPictureId);
  }
  CBitmap m_bmp;
};

TEST_F(QtDCPictureTest, TransparentBlitShowsTheCanvasWhereTheKeyColourIs) {
  ASSERT_FALSE(m_bmp.IsNull());
  EXPECT_EQ(m_bmp.m_size, (SIZE{4, 3}));
  struct Case {
    const char* name;
    RECT rc;
    bool bSilhouette;
    std::vector<PixelExpectation> expected;
  };
  const std::vector<Case> cases = {
      {"as it is",
       RECT{10, 10, 14, 13},
       false,
       {{10, 10, kYellow},
        {11, 10, kGreen},
        {12, 10, kYellow},
        {13, 10, kBlue},
        {10, 11, kYellow},
        {11, 11, kSilver},
        {10, 12, kSilver},
        {13, 12, kYellow}}},
      {"silhouette",
       RECT{10, 10, 14, 13},
       true,
       {{10, 10, kYellow}, {11, 10, kBlack}, {12, 10, kYellow}, {13, 10, kBlack}, {11, 11, kBlack}, {13, 12, kYellow}}},
      {"mirrored left to right",
       RECT{14, 10, 10, 13},
       false,
       {{10, 10, kBlue},
        {11, 10, kYellow},
        {12, 10, kGreen},
        {13, 10, kYellow},
        {13, 11, kYellow},
        {10, 12, kYellow},
        {13, 12, kSilver}}},
      {"mirrored top to bottom",
       RECT{10, 13, 14, 10},
       false,
       {{11, 12, kGreen}, {13, 12, kBlue}, {10, 12, kYellow}, {13, 10, kYellow}, {10, 10, kSilver}}},
      {"stretched twice",
       RECT{10, 10, 18, 16},
       false,
       {{12, 10, kGreen},
        {13, 11, kGreen},
        {14, 10, kYellow},
        {15, 11, kYellow},
        {16, 11, kBlue},
        {17, 15, kYellow},
        {10, 15, kSilver}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_image.fill(QColor(255, 255, 0));
    if (c.bSilhouette)
      m_pDC->DrawSilhouette(m_bmp, c.rc);
    else
      m_pDC->DrawTransparent(m_bmp, c.rc);
    for (const PixelExpectation& e : c.expected) EXPECT_EQ(Px(e.x, e.y), e.cr) << "(" << e.x << ", " << e.y << ")";
    // Nothing outside the rectangle.
    const QRect r(std::min(c.rc.left, c.rc.right), std::min(c.rc.top, c.rc.bottom), std::abs(c.rc.right - c.rc.left),
                  std::abs(c.rc.bottom - c.rc.top));
    EXPECT_EQ(Count(kYellow, 0, 0, 120, 100) - Count(kYellow, r.left(), r.top(), r.right() + 1, r.bottom() + 1),
              120 * 100 - r.width() * r.height());
  }
}

TEST_F(QtDCPictureTest, BlitsKeepToTheClipAndMissingPicturesDrawNothing) {
  m_pDC->IntersectClipRect(RECT{0, 0, 12, 100});
  m_pDC->DrawSilhouette(m_bmp, RECT{10, 10, 14, 13});
  EXPECT_EQ(Px(11, 10), kBlack);
  EXPECT_EQ(Px(13, 10), kYellow);  // clipped

  const CBitmap missing = m_pDC->LoadBitmap(99999);
  EXPECT_TRUE(missing.IsNull());
  m_pDC->DrawTransparent(missing, RECT{0, 0, 50, 50});
  m_pDC->DrawTransparent(m_bmp, RECT{20, 20, 20, 40});  // no width
  EXPECT_EQ(Px(11, 10), kBlack);
  EXPECT_EQ(Count(kBlack, 0, 0, 120, 100), 4);  // the part left of x 12 only
  EXPECT_EQ(Count(kYellow, 0, 0, 120, 100), 120 * 100 - 4);
}

// Shrunk to a quarter, each pixel stands for the 4 x 4 picture pixels it covers and shows
// the darkest of those that are not the key colour: the black line in column 5 stays,
// where sampling one pixel of each four would show the silver column 4 or nothing.
TEST_F(QtDCTest, ZoomedOutPicturesKeepTheirThinLines) {
  constexpr int kLinedPictureId = 90002;
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(qRgb(255, 0, 0));
  for (int y = 0; y < 8; ++y) {
    picture.setPixel(4, y, qRgb(192, 192, 192));
    picture.setPixel(5, y, qRgb(0, 0, 0));
  }
  CQtPicture::Register(kLinedPictureId, picture);
  const CBitmap bmp = m_pDC->LoadBitmap(kLinedPictureId);
  m_pDC->SetViewScale(POINT{}, 25);
  m_pDC->DrawTransparent(bmp, RECT{40, 40, 48, 48});
  EXPECT_EQ(Px(11, 10), kBlack);
  EXPECT_EQ(Px(11, 11), kBlack);
  EXPECT_EQ(Px(10, 10), kYellow);
  EXPECT_EQ(Count(kYellow, 0, 0, 120, 100), 120 * 100 - 2);
  // Mirrored, the line lands in the left column.
  m_image.fill(QColor(255, 255, 0));
  m_pDC->DrawTransparent(bmp, RECT{48, 40, 40, 48});
  EXPECT_EQ(Px(10, 10), kBlack);
  EXPECT_EQ(Px(11, 10), kYellow);
}

TEST_F(QtDCTest, SymbolPicturesComeFromTheEmbeddedResources) {
  const CBitmap bmp = m_pDC->LoadBitmap(static_cast<int>(IDB_AND));
  ASSERT_FALSE(bmp.IsNull());
  EXPECT_EQ(bmp.m_size, (SIZE{61, 51}));
  // Drawn into a 60 x 50 symbol rectangle it stays inside it, and its key colour leaves
  // the canvas showing in the corner.
  m_pDC->DrawTransparent(bmp, RECT{10, 10, 70, 60});
  EXPECT_EQ(Px(10, 10), kYellow);
  EXPECT_GT(60 * 50 - Count(kYellow, 10, 10, 70, 60), 0);
  EXPECT_EQ(Count(kYellow, 0, 0, 120, 100) - Count(kYellow, 10, 10, 70, 60), 120 * 100 - 60 * 50);
}

// ---------------------------------------------------------------------------
// Text

LOGFONT ArialFont(int nHeight) {
  LOGFONT lf;
  lf.lfHeight = nHeight;
  lf.lfWeight = 400;
  lf.lfFaceName = "Arial";
  return lf;
}

TEST_F(QtDCTest, TextOutPutsTheTopOfTheCellAtTheGivenPoint) {
  const LOGFONT lf = ArialFont(-20);
  const QFontMetrics fm(CQtDC::FontFromLogFont(lf));
  const int nCell = fm.ascent() + fm.descent();
  m_pDC->SelectFont(lf);
  m_pDC->SetTextColor(kBlack);
  m_pDC->SetBkColor(kGreen);
  m_pDC->SetBkMode(OPAQUE);
  m_pDC->TextOut(20, 30, "Hg");
  EXPECT_EQ(Px(20, 30), kGreen);
  EXPECT_EQ(Px(19, 30), kYellow);
  EXPECT_EQ(Px(20, 29), kYellow);
  EXPECT_EQ(Px(20, 30 + nCell - 1), kGreen);
  EXPECT_EQ(Px(20, 30 + nCell), kYellow);
  EXPECT_GT(Count(kBlack, 20, 30, 20 + fm.horizontalAdvance("Hg"), 30 + nCell), 20);
  EXPECT_EQ(Count(kBlack, 0, 0, 120, 30), 0);  // nothing above the cell
  // Only two colours: no antialiasing shades.
  EXPECT_EQ(Count(kBlack, 0, 0, 120, 100) + Count(kGreen, 0, 0, 120, 100) + Count(kYellow, 0, 0, 120, 100), 120 * 100);

  m_image.fill(QColor(255, 255, 0));
  m_pDC->SetBkMode(TRANSPARENT);
  m_pDC->TextOut(20, 30, "Hg");
  EXPECT_EQ(Count(kGreen, 0, 0, 120, 100), 0);
  EXPECT_GT(Count(kBlack, 20, 30, 120, 30 + nCell), 20);
}

TEST_F(QtDCTest, DrawTextMeasuresLinesWithoutWrapping) {
  m_pDC->SelectFont(ArialFont(-15));
  auto measure = [&](const std::string& text) {
    RECT rc{5, 7, 5, 7};
    const int nHeight = m_pDC->DrawText(text, rc, DT_CALCRECT);
    EXPECT_EQ(nHeight, rc.bottom - rc.top);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.top, 7);
    return rc;
  };
  const RECT one = measure("Texto");
  const RECT two = measure("Texto\r\nTexto");
  const RECT three = measure("Texto\nMas ancho aun\nT");
  const RECT wide = measure("Mas ancho aun");
  EXPECT_GT(one.Height(), 10);
  EXPECT_EQ(two.Height(), 2 * one.Height());
  EXPECT_EQ(two.Width(), one.Width());
  EXPECT_EQ(three.Height(), 3 * one.Height());
  EXPECT_EQ(three.Width(), wide.Width());
  EXPECT_GT(wide.Width(), one.Width());
  EXPECT_EQ(measure("Texto\r\n").Height(), 2 * one.Height());  // a trailing break starts a line

  // Nothing is drawn while measuring.
  EXPECT_EQ(Count(kYellow, 0, 0, 120, 100), 120 * 100);
}

TEST_F(QtDCTest, DrawTextAlignsWrapsAndClipsToTheRectangle) {
  m_pDC->SelectFont(ArialFont(-12));
  m_pDC->SetBkMode(TRANSPARENT);
  m_pDC->SetTextColor(kBlack);
  auto inkLeft = [&](unsigned format) {
    m_image.fill(QColor(255, 255, 0));
    RECT rc{10, 10, 110, 30};
    m_pDC->DrawText("ab", rc, format);
    int left = -1;
    for (int x = 0; x < 120 && left < 0; ++x)
      if (Count(kBlack, x, 10, x + 1, 30) > 0) left = x;
    return left;
  };
  const int nLeft = inkLeft(DT_LEFT), nCentre = inkLeft(DT_CENTER), nRight = inkLeft(DT_RIGHT);
  EXPECT_LT(nLeft, 15);
  EXPECT_GT(nCentre, nLeft + 30);
  EXPECT_GT(nRight, nCentre + 30);
  EXPECT_LT(nRight, 110);

  // Word wrapping puts the words on lines of their own; the text stays in the rectangle.
  m_image.fill(QColor(255, 255, 0));
  RECT narrow{10, 10, 40, 95};
  const int nHeight = m_pDC->DrawText("uno dos tres", narrow, DT_LEFT | DT_WORDBREAK);
  RECT single{0, 0, 0, 0};
  const int nLine = m_pDC->DrawText("uno", single, DT_CALCRECT);
  EXPECT_EQ(nHeight, 3 * nLine);
  EXPECT_GT(Count(kBlack, 10, 10 + 2 * nLine, 40, 10 + 3 * nLine), 0);
  EXPECT_EQ(Count(kBlack, 40, 0, 120, 100), 0);

  m_image.fill(QColor(255, 255, 0));
  RECT clip{10, 10, 20, 30};
  m_pDC->DrawText("muy largo", clip, DT_LEFT);
  EXPECT_EQ(Count(kBlack, 20, 0, 120, 100), 0);
  EXPECT_GT(Count(kBlack, 10, 10, 20, 30), 0);
}

// ---------------------------------------------------------------------------
// Zoomed out

// At a quarter of the size a contact dot (black outline, value-coloured filling) covers
// two pixels each way: it shows its filling, not its outline. A two-pixel link becomes a
// band one pixel wide in its colour, reaching where its ends map to; under a clip it stops
// at the clip.
TEST_F(QtDCTest, ZoomedOutDotsAndLinksKeepTheirColours) {
  m_pDC->SetViewScale(POINT{}, 25);
  m_pDC->SelectPen(CPen{});
  m_pDC->SelectBrush(CBrush{false, kRed});
  m_pDC->Ellipse(RECT{196, 196, 205, 205});  // the dot of a contact at (200, 200)
  EXPECT_EQ(Count(kRed, 0, 0, 120, 100), 4);
  EXPECT_EQ(Count(kRed, 49, 49, 51, 51), 4);
  EXPECT_EQ(Count(kBlack, 0, 0, 120, 100), 0);

  struct Case {
    const char* name;
    std::optional<RECT> rcClip;
    std::pair<int, int> row;  // the ink of the across run, device row 80
  };
  const Case cases[] = {{"on the whole image", std::nullopt, {10, 90}}, {"clipped", RECT{0, 0, 200, 400}, {10, 49}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_image.fill(QColor(255, 255, 0));
    const int nSaved = m_pDC->SaveDC();
    if (c.rcClip) m_pDC->IntersectClipRect(*c.rcClip);
    m_pDC->SelectPen(CPen{PS_SOLID, 2, kBlue});
    const POINT route[] = {{40, 320}, {360, 320}, {360, 380}};
    m_pDC->Polyline(route, 3);
    m_pDC->RestoreDC(nSaved);
    EXPECT_EQ(InkSpanOfRow(80), c.row);
    EXPECT_EQ(InkSpanOfRow(79), std::make_pair(-1, -1)) << "one pixel wide";
    EXPECT_EQ(Count(kBlue, 0, 0, 120, 100), Count(kBlue, 0, 80, 120, 81) + (c.rcClip ? 0 : 14));
    if (!c.rcClip) {
      EXPECT_EQ(InkSpanOfColumn(90), std::make_pair(80, 94));
    }
  }
}

// Many links over one another (a crowded canvas), drawn as one batch, come out exactly as
// when each is drawn in turn, the later over the earlier, with a rectangle drawn amid them
// between the two halves; at actual size and zoomed out, scrolled.
TEST_F(QtDCTest, CrowdedLinksComeOutAsIfDrawnOneAfterAnother) {
  const COLORREF colours[] = {kRed, kBlue, kBlack};
  // 90 links cover the picture about twice, 900 some twenty times over: the batch lays
  // them down either as they come or each pixel once, and both must look alike.
  const auto paint = [&](QImage& image, int nZoom, int nLinks, bool bBatch) {
    image.fill(QColor(255, 255, 0));
    CQtDC dc(&image);
    dc.SetViewScale(POINT{7, 3}, nZoom);
    std::optional<CDCBatch> batch;
    if (bBatch) batch.emplace(&dc);
    for (int i = 0; i < nLinks; ++i) {
      if (i == nLinks / 2) {
        dc.SelectBrush(CBrush{false, kGreen});
        dc.Rectangle(RECT{30, 30, 150, 120});  // over the first half, under the second
      }
      dc.SelectPen(CPen{PS_SOLID, 2, colours[(i * 7) % 3]});
      const int x = 10 + (i * 37) % 200, y = 8 + (i * 53) % 150, x2 = 20 + (i * 11) % 230;
      const POINT route[] = {{x, y}, {x2, y}, {x2, 20 + (i * 29) % 170}, {x + 3, 20 + (i * 29) % 170}};
      dc.Polyline(route, 4);
    }
  };
  for (int nLinks : {90, 900}) {
    for (int nZoom : {100, 50, 25}) {
      SCOPED_TRACE(testing::Message() << nLinks << " links at " << nZoom << " %");
      QImage batched(120, 100, QImage::Format_RGB32), inTurn(120, 100, QImage::Format_RGB32);
      paint(batched, nZoom, nLinks, true);
      paint(inTurn, nZoom, nLinks, false);
      int nDiffer = 0, nInk = 0;
      for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 120; ++x) {
          nDiffer += batched.pixel(x, y) != inTurn.pixel(x, y);
          nInk += batched.pixel(x, y) != qRgb(255, 255, 0);
        }
      }
      EXPECT_EQ(nDiffer, 0);
      EXPECT_GT(nInk, 1000);
    }
  }
}

// Zoomed out, a link lands where the painter's transform puts it after the context
// turned the painter for a text (drawn off the picture), and after the caller took the
// painter and moved it, or moved it and put it back.
TEST_F(QtDCTest, ZoomedOutLinksFollowThePaintersTransform) {
  struct Case {
    const char* name;
    bool bTurnedText;
    QPoint ptMoved;  // the caller moves the taken painter by this (drawing units)
    bool bPutBack;
    std::pair<int, int> row;  // the across run's ink on device row nRow
    int nRow;
  };
  const Case cases[] = {{"untouched", false, {}, false, {10, 90}, 80},
                        {"after turned text", true, {}, false, {10, 90}, 80},
                        {"painter moved and put back", false, {40, 20}, true, {10, 90}, 80},
                        {"painter moved", false, {40, 20}, false, {20, 100}, 85}};
  m_pDC.reset();  // one painter at a time on the image
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_image.fill(QColor(255, 255, 0));
    {
      CQtDC dc(&m_image);
      dc.SetViewScale(POINT{}, 25);
      dc.SelectPen(CPen{PS_SOLID, 2, kBlue});
      const POINT first[] = {{40, 40}, {160, 40}};
      dc.Polyline(first, 2);  // before any change
      if (c.bTurnedText) {
        LOGFONT lf = ArialFont(-40);
        lf.lfEscapement = 900;
        dc.SelectFont(lf);
        dc.TextOut(2000, 2000, "HHHH");
      }
      if (!c.ptMoved.isNull()) {
        QPainter* pPainter = dc.GetPainter();
        pPainter->translate(c.ptMoved);
        if (c.bPutBack) pPainter->translate(-c.ptMoved);
      }
      const POINT route[] = {{40, 320}, {360, 320}, {360, 380}};
      dc.Polyline(route, 3);
    }
    EXPECT_EQ(InkSpanOfRow(c.nRow), c.row);
    EXPECT_EQ(InkSpanOfRow(c.nRow - 1), std::make_pair(-1, -1)) << "one pixel wide";
    EXPECT_EQ(InkSpanOfRow(10), std::make_pair(10, 39)) << "the first link";
    EXPECT_EQ(Count(kBlue, 0, 0, 120, 100), 30 + (c.row.second - c.row.first + 1) + 14);
  }
}

// Text whose characters would be under five pixels high is left out (its opaque background
// still shows); at half the size the same text is drawn.
TEST_F(QtDCTest, ZoomedOutTextTooSmallToReadIsLeftOut) {
  struct Case {
    int nZoom;
    bool bDrawn;
  };
  for (const Case& c : {Case{25, false}, Case{50, true}}) {
    SCOPED_TRACE(c.nZoom);
    m_image.fill(QColor(255, 255, 0));
    const int nSaved = m_pDC->SaveDC();
    m_pDC->SetViewScale(POINT{}, c.nZoom);
    m_pDC->SelectFont(ArialFont(-15));
    m_pDC->SetTextColor(kBlack);
    m_pDC->SetBkColor(kGreen);
    m_pDC->SetBkMode(OPAQUE);
    m_pDC->TextOut(20, 20, "Hg");
    m_pDC->RestoreDC(nSaved);
    EXPECT_GT(Count(kGreen, 0, 0, 120, 100), 0);
    EXPECT_EQ(Count(kBlack, 0, 0, 120, 100) > 0, c.bDrawn);
  }
}

TEST(QtDCFontTest, LogFontHeightsWidthsAndTheDigitFace) {
  EnsureQtApp();
  // Negative: the character (em) height; positive: the whole cell.
  EXPECT_EQ(CQtDC::FontFromLogFont(ArialFont(-24)).pixelSize(), 24);
  const QFontMetrics cell(CQtDC::FontFromLogFont(ArialFont(30)));
  EXPECT_NEAR(cell.ascent() + cell.descent(), 30, 1);

  // A given average width stretches the face.
  LOGFONT narrow = ArialFont(40), wide = ArialFont(40);
  narrow.lfWidth = 10;
  wide.lfWidth = 30;
  const int nNarrow = QFontMetrics(CQtDC::FontFromLogFont(narrow)).horizontalAdvance("0000");
  const int nWide = QFontMetrics(CQtDC::FontFromLogFont(wide)).horizontalAdvance("0000");
  EXPECT_GT(nWide, 2 * nNarrow);

  LOGFONT digits;
  digits.lfHeight = 40;
  digits.lfWidth = 20;
  digits.lfFaceName = "Digital-7 Mono";
  const QFont font = CQtDC::FontFromLogFont(digits);
  if (!CQtDC::SevenSegmentFamily().isEmpty()) {
    EXPECT_EQ(font.family(), CQtDC::SevenSegmentFamily());
  }
  EXPECT_NEAR(QFontMetrics(font).averageCharWidth(), 20, 2);

  LOGFONT styled = ArialFont(-15);
  styled.lfWeight = 700;
  styled.lfItalic = styled.lfUnderline = styled.lfStrikeOut = 1;
  const QFont styledFont = CQtDC::FontFromLogFont(styled);
  EXPECT_EQ(styledFont.weight(), QFont::Bold);
  EXPECT_TRUE(styledFont.italic() && styledFont.underline() && styledFont.strikeOut());

  // Heights from a damaged file are bounded instead of asking for a giant font.
  LOGFONT huge = ArialFont(INT32_MIN);
  EXPECT_LE(CQtDC::FontFromLogFont(huge).pixelSize(), 2048);
}

TEST_F(QtDCTest, EscapementTurnsTextCounterClockwise) {
  LOGFONT lf = ArialFont(-16);
  lf.lfEscapement = 900;
  m_pDC->SelectFont(lf);
  m_pDC->SetBkMode(TRANSPARENT);
  m_pDC->TextOut(50, 90, "HHHHH");
  // Turned a quarter: the line runs upwards from the reference point, to the right of x 50.
  EXPECT_GT(Count(kBlack, 50, 40, 70, 90), 30);
  EXPECT_EQ(Count(kBlack, 70, 0, 120, 100), 0);
  EXPECT_EQ(Count(kBlack, 0, 90, 120, 100), 0);
}

}  // namespace
