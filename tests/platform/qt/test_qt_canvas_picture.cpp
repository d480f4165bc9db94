// The kept picture of a window: after a scroll the pixels it keeps have moved with what
// they show and only the strips uncovered are painted again; marked parts are painted
// alone while they are small, and everything otherwise.
#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <string>

#include "platform/qt/qt_canvas_picture.h"
#include "platform/qt/qt_dc.h"
#include "platform/window.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;

// Paints a pattern fixed to an endless drawing seen from a scroll position, so that every
// pixel tells which drawing point it shows, and keeps what each paint covered.
class CPatternEvents : public CWndEvents {
 public:
  POINT m_ptScroll{};
  int m_nWholePaints = 0;
  std::optional<RECT> m_rcLastArea;
  int m_nPaintedPixels = 0;

  static COLORREF PatternAt(int x, int y) { return RGB((x * 7) & 0xFF, (y * 5) & 0xFF, ((x ^ y) * 3) & 0xFF); }

  void OnDraw(CDC* pDC) override {
    ++m_nWholePaints;
    PaintPattern(pDC, RECT{0, 0, kWidth, kHeight});
  }
  bool OnDrawArea(CDC* pDC, const RECT& rcArea) override {
    m_rcLastArea = rcArea;
    PaintPattern(pDC, rcArea);
    return true;
  }

 private:
  void PaintPattern(CDC* pDC, const RECT& rc) {
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x)
        pDC->SetPixel(x - rc.left, y - rc.top, PatternAt(x + m_ptScroll.x, y + m_ptScroll.y));
    m_nPaintedPixels += (rc.right - rc.left) * (rc.bottom - rc.top);
  }
};

class QtCanvasPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    m_picture.Resize(QSize(kWidth, kHeight));
    m_picture.Repaint(m_events, m_texts);
  }
  // Every pixel shows the drawing point the scroll position puts there.
  std::string FirstWrongPixel() const {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const COLORREF cr = CPatternEvents::PatternAt(x + m_events.m_ptScroll.x, y + m_events.m_ptScroll.y);
        if ((m_picture.Image().pixel(x, y) & 0xFFFFFFu) !=
            (qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)) & 0xFFFFFFu))
          return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    return "none";
  }

  CPatternEvents m_events;
  CQtTextCache m_texts;
  CQtCanvasPicture m_picture;
};

TEST_F(QtCanvasPictureTest, AScrollMovesThePictureAndPaintsOnlyTheStripsUncovered) {
  struct {
    const char* pszName;
    int dx, dy;  // the drawing moves by -dx, -dy: the picture by dx, dy
    int nPaintedPixels;
  } const cases[] = {
      {"down by 5 rows", 0, -5, 5 * kWidth},
      {"up by 7 rows", 0, 7, 7 * kWidth},
      {"left by 3 columns", -3, 0, 3 * kHeight},
      {"right by 10 columns", 10, 0, 10 * kHeight},
      {"both ways: the bounding rectangle of the L-shaped strip", 4, -6, kWidth * kHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_events.m_nPaintedPixels = 0;
    m_events.m_ptScroll.x -= c.dx;
    m_events.m_ptScroll.y -= c.dy;
    m_picture.Scroll(c.dx, c.dy);
    m_picture.Repaint(m_events, m_texts);
    EXPECT_EQ(FirstWrongPixel(), "none");
    EXPECT_EQ(m_events.m_nPaintedPixels, c.nPaintedPixels);
  }
}

TEST_F(QtCanvasPictureTest, MarkedPartsMoveWithAScrollAndAScrollBeyondThePicturePaintsAll) {
  // A part marked before the scroll was not painted yet: it moves with the picture.
  m_events.m_ptScroll = POINT{0, 0};
  m_picture.Mark(RECT{10, 30, 20, 36});
  m_events.m_ptScroll.y += 4;
  m_picture.Scroll(0, -4);
  m_picture.Repaint(m_events, m_texts);
  ASSERT_TRUE(m_events.m_rcLastArea.has_value());
  EXPECT_EQ(*m_events.m_rcLastArea, (RECT{0, 26, kWidth, kHeight}));  // the part, now at 26..32, and the strip below
  EXPECT_EQ(FirstWrongPixel(), "none");

  const int nWholeBefore = m_events.m_nWholePaints;
  m_events.m_ptScroll.x += 1000;
  m_picture.Scroll(-1000, 0);
  m_picture.Repaint(m_events, m_texts);
  EXPECT_EQ(m_events.m_nWholePaints, nWholeBefore + 1);
  EXPECT_EQ(FirstWrongPixel(), "none");
}

TEST_F(QtCanvasPictureTest, ASmallMarkedPartIsPaintedAloneAndALargeOneWithEverything) {
  const int nWholeBefore = m_events.m_nWholePaints;
  m_picture.Mark(RECT{5, 5, 9, 8});
  m_picture.Mark(RECT{20, 5, 22, 6});
  m_picture.Repaint(m_events, m_texts);
  EXPECT_EQ(m_events.m_nWholePaints, nWholeBefore);
  ASSERT_TRUE(m_events.m_rcLastArea.has_value());
  EXPECT_EQ(*m_events.m_rcLastArea, (RECT{5, 5, 22, 8}));

  m_picture.Mark(RECT{0, 0, kWidth, kHeight * 3 / 4});
  m_picture.Repaint(m_events, m_texts);
  EXPECT_EQ(m_events.m_nWholePaints, nWholeBefore + 1);

  // A part outside the picture paints nothing; nothing marked paints nothing.
  m_events.m_nPaintedPixels = 0;
  m_picture.Mark(RECT{-20, -20, -1, -1});
  m_picture.Repaint(m_events, m_texts);
  m_picture.Repaint(m_events, m_texts);
  EXPECT_EQ(m_events.m_nPaintedPixels, 0);
}

// A handler that paints only whole windows is asked for the whole window.
TEST_F(QtCanvasPictureTest, AHandlerWithoutAreasPaintsTheWholeWindow) {
  class CWholeOnly : public CWndEvents {
   public:
    int m_nPaints = 0;
    void OnDraw(CDC*) override { ++m_nPaints; }
  } wholeOnly;
  m_picture.Mark(RECT{1, 1, 3, 3});
  m_picture.Repaint(wholeOnly, m_texts);
  EXPECT_EQ(wholeOnly.m_nPaints, 1);
}

}  // namespace
