// The canvas's window keeps its picture between paints: a wheel step moves the picture and
// paints only the strip it uncovers, and a simulation step paints only the part of the
// canvas it changed. Either way the picture must come out pixel for pixel as a paint of
// the whole window.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "model/timer_ids.h"
#include "platform/qt/qt_canvas_picture.h"
#include "platform/qt/qt_dc.h"
#include "resources/ids.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_data.h"
#include "tests/fakes/fake_window.h"
#include "tests/fakes/scripted_dialog_host.h"
#include "tests/fixtures/every_kind_canvas.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

namespace fs = std::filesystem;

constexpr RECT kWindow{0, 0, 640, 400};

// A headless window that keeps its picture as the real one does.
class CPictureWnd : public CFakeWnd {
 public:
  CPictureWnd() : CFakeWnd(kWindow) { m_picture.Resize(QSize(kWindow.right, kWindow.bottom)); }
  void Invalidate(bool bErase) override {
    CFakeWnd::Invalidate(bErase);
    m_picture.MarkAll();
  }
  void InvalidateRect(const RECT& rc) override {
    ++m_nAreaInvalidations;
    m_picture.Mark(rc);
  }
  void ScrollWindow(int dx, int dy) override {
    ++m_nScrolls;
    m_picture.Scroll(dx, dy);
  }

  int m_nAreaInvalidations = 0;
  int m_nScrolls = 0;
  CQtCanvasPicture m_picture;
  CQtTextCache m_texts;
};

// Passes the paint on to the view and notes what was asked for.
class CPaintSpy : public CWndEvents {
 public:
  explicit CPaintSpy(CWndEvents& view) : m_view(view) {}
  void OnDraw(CDC* pDC) override {
    m_bWhole = true;
    m_view.OnDraw(pDC);
  }
  bool OnDrawArea(CDC* pDC, const RECT& rcArea) override {
    m_rcArea = rcArea;
    return m_view.OnDrawArea(pDC, rcArea);
  }
  bool m_bWhole = false;
  std::optional<RECT> m_rcArea;

 private:
  CWndEvents& m_view;
};

class PartialRepaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    m_wnd.SetEvents(&m_view);
    m_view.OnCreate();
  }
  void Open(std::shared_ptr<CDataModel> pCircuit) {
    m_doc.SetCircuit(std::move(pCircuit));
    m_view.OnUpdate();
    Repaint();
  }
  void OpenEveryKindFixture() {
    const fs::path path = fs::path(KESTRUNE_SOURCE_DIR) / "tests" / "fixtures" / "every_kind_canvas.ktc";
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CCircuitFileContents contents = ReadCircuitFile(bytes, false);
    ASSERT_EQ(contents.m_nStatus, CCircuitFileContents::statusRead);
    Open(contents.m_pCircuit);
  }
  // The paint the window makes now, and what it asked the view for.
  CPaintSpy Repaint() {
    CPaintSpy spy(m_view);
    m_wnd.m_picture.Repaint(spy, m_wnd.m_texts);
    return spy;
  }
  // The whole window painted afresh, to compare with.
  QImage WholePaint() {
    QImage image(kWindow.right, kWindow.bottom, QImage::Format_RGB32);
    image.fill(Qt::white);
    CQtDC dc(&image);
    m_view.OnDraw(&dc);
    return image;
  }
  int PixelsUnlikeAWholePaint() {
    const QImage whole = WholePaint();
    const QImage& kept = m_wnd.m_picture.Image();
    int nDiffer = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        nDiffer += (whole.pixel(x, y) & 0xFFFFFFu) != (kept.pixel(x, y) & 0xFFFFFFu);
    return nDiffer;
  }
  CLogicSymbol* Add(int nKind, POINT pt) {
    std::unique_ptr<CLogicSymbol> pCopy = CopySymbol(*CreateSymbolPrototype(nKind));
    pCopy->MoveTo(pt.x, pt.y);
    CLogicSymbol* p = pCopy.get();
    m_doc.Circuit()->AddSymbol(std::move(pCopy));
    return p;
  }

  CKestruneDoc m_doc;
  CPictureWnd m_wnd;
  CScriptedDialogHost m_dialogs;
  CKestruneView m_view{&m_doc, &m_wnd, &m_dialogs};
};

TEST_F(PartialRepaintTest, AWheelStepMovesThePictureAndPaintsOnlyTheStripUncovered) {
  struct {
    const char* pszName;
    int nZoomNotches;  // Ctrl+wheel first: 0 stays at 100 %
    UINT nFlags;
    int nNotches;
    bool bOnlyAStrip;
  } const cases[] = {
      {"down at 100 %", 0, 0, -1, true},           {"down again, then back up", 0, 0, 1, true},
      {"right with Shift", 0, MK_SHIFT, -1, true}, {"down at 150 %", 2, 0, -1, true},
      {"down at 200 %", 3, 0, -2, true},           {"back up at 75 %", -1, 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    OpenEveryKindFixture();
    const POINT ptMiddle{kWindow.right / 2, kWindow.bottom / 2};
    if (c.nZoomNotches != 0) {
      m_wnd.Wheel(ptMiddle, c.nZoomNotches, MK_CONTROL);
      Repaint();
    }
    m_wnd.Wheel(ptMiddle, -1, c.nFlags);  // away from the start, so that every case can scroll back
    Repaint();
    const int nScrolls = m_wnd.m_nScrolls;
    m_wnd.Wheel(ptMiddle, c.nNotches, c.nFlags);
    ASSERT_EQ(m_wnd.m_nScrolls, nScrolls + 1) << "the wheel did not scroll";
    const CPaintSpy paint = Repaint();
    EXPECT_EQ(!paint.m_bWhole && paint.m_rcArea.has_value(), c.bOnlyAStrip);
    if (paint.m_rcArea) {
      const RECT& rc = *paint.m_rcArea;
      EXPECT_TRUE((rc.left == 0 && rc.right == kWindow.right) || (rc.top == 0 && rc.bottom == kWindow.bottom))
          << "not a strip along an edge";
    }
    EXPECT_EQ(PixelsUnlikeAWholePaint(), 0);
  }
}

// Something that follows the mouse stays under it while the drawing scrolls beneath: the
// whole picture changes.
TEST_F(PartialRepaintTest, AWheelStepWhileCarryingASymbolPaintsEverything) {
  OpenEveryKindFixture();
  ASSERT_TRUE(SendViewCommand(m_view, ID_TOOL_AND));
  m_wnd.MouseMove(POINT{300, 200});
  Repaint();
  m_wnd.Wheel(POINT{300, 200}, -1);
  EXPECT_TRUE(Repaint().m_bWhole);
  EXPECT_EQ(PixelsUnlikeAWholePaint(), 0);
}

// A data bit driving a NOT and a display at the top left, and an AND far from them: the
// steps that carry a flipped bit through repaint the bit, the NOT, the display (whose
// number follows its inputs a step later) and the links, and not the AND.
TEST_F(PartialRepaintTest, ASimulationStepPaintsOnlyWhatItChanged) {
  Open(std::make_shared<CDataModel>());
  auto* pData = static_cast<CSymbol_DATA*>(Add(KIND_DATA, POINT{91, 76}));
  CLogicSymbol* pNot = Add(KIND_NOT, POINT{335, 76});
  CLogicSymbol* pAnd = Add(KIND_AND, POINT{579, 280});
  CLogicSymbol* pDisplay = Add(KIND_ENCODER4, POINT{213, 178});
  m_doc.Circuit()->AddLink(pData->Outputs()[0].get(), pNot->Inputs()[0].get());
  m_doc.Circuit()->AddLink(pData->Outputs()[0].get(), pDisplay->Inputs()[0].get());
  m_view.OnUpdate();
  ASSERT_TRUE(SendViewCommand(m_view, ID_SIMULATOR));
  m_wnd.FireTimer(TIMER_EVALUATE, 3);
  Repaint();
  m_wnd.RButtonDown(POINT{91, 76});  // the bit goes to 1
  ASSERT_EQ(pData->m_nBit, 1);
  Repaint();

  for (int nStep = 1; nStep <= 3; ++nStep) {
    SCOPED_TRACE("step " + std::to_string(nStep));
    const int nWhole = m_wnd.m_nInvalidations, nAreas = m_wnd.m_nAreaInvalidations;
    m_wnd.FireTimer(TIMER_EVALUATE);
    EXPECT_EQ(m_wnd.m_nInvalidations, nWhole);
    // The bit's output, the links and the inputs; then the NOT's output and the display's
    // number; then nothing.
    const bool bChanged = nStep <= 2;
    EXPECT_EQ(m_wnd.m_nAreaInvalidations, nAreas + (bChanged ? 1 : 0));
    const CPaintSpy paint = Repaint();
    EXPECT_FALSE(paint.m_bWhole);
    ASSERT_EQ(paint.m_rcArea.has_value(), bChanged);
    if (bChanged) {
      RECT rcAnd{};
      pAnd->GetBodyRect(rcAnd);
      const RECT rcShown = m_view.GetViewport().ToScreen(rcAnd);
      const RECT& rc = *paint.m_rcArea;
      EXPECT_TRUE(rc.right <= rcShown.left || rcShown.right <= rc.left || rc.bottom <= rcShown.top ||
                  rcShown.bottom <= rc.top)
          << "the AND, which did not change, was painted again";
    }
    EXPECT_EQ(PixelsUnlikeAWholePaint(), 0);
  }
}

}  // namespace
