// The every-kind canvas fixture painted by the offscreen renderer (the view's own paint
// routine), checked pixel by pixel: contact dots in the colours of their values, grid
// dots, links on their six-point routes in lanes 6 pixels apart, a selected symbol's
// silhouette and a mirrored picture; at 100 % from the origin the whole picture as it
// was before the canvas could zoom, and at 200 % a contact dot where it belongs.
#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "gui/qt_render.h"
#include "platform/qt/qt_dc.h"
#include "resources/ids.h"
#include "tests/fakes/fake_window.h"
#include "tests/fixtures/every_kind_canvas.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

namespace fs = std::filesystem;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGridGrey = qRgb(128, 128, 128);

fs::path FixturePath() { return fs::path(KESTRUNE_SOURCE_DIR) / "tests" / "fixtures" / "every_kind_canvas.ktc"; }
// The fixture's canvas as the renderer painted it before zoom and scrolling existed.
fs::path UnzoomedPicturePath() {
  return fs::path(KESTRUNE_SOURCE_DIR) / "tests" / "fixtures" / "every_kind_canvas.png";
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The committed file must be what the generator writes today; KESTRUNE_WRITE_FIXTURES=1
// rewrites it after a deliberate change of the generator or of the file format.
TEST(EveryKindFixtureTest, CommittedFileIsWhatTheGeneratorWrites) {
  const std::vector<uint8_t> generated = WriteCircuitDocument(*fixture::MakeEveryKindCanvas());
  if (const char* pszWrite = std::getenv("KESTRUNE_WRITE_FIXTURES"); pszWrite && std::string(pszWrite) == "1") {
    std::ofstream(FixturePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(generated.data()), static_cast<std::streamsize>(generated.size()));
  }
  EXPECT_EQ(ReadBytes(FixturePath()), generated)
      << FixturePath() << " differs from the generator; rerun with KESTRUNE_WRITE_FIXTURES=1 if that is intended";
}

class RenderFixtureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureQtApp();
    s_pImage = new QImage(RenderFixture());
  }
  static void TearDownTestSuite() {
    delete s_pImage;
    s_pImage = nullptr;
  }

  // Reads the committed file as the document would, selects the silhouette's gate and
  // paints the default 1280 x 800 canvas. KESTRUNE_KEEP_RENDER=path keeps the picture.
  // The picture's name carries the process id: ctest runs these tests side by side.
  static QImage RenderFixture() {
    CKestruneDoc doc;
    CCircuitFileContents contents = ReadCircuitFile(ReadBytes(FixturePath()), false);
    EXPECT_EQ(contents.m_nStatus, CCircuitFileContents::statusRead);
    doc.SetCircuit(contents.m_pCircuit);
    fixture::SelectFixtureSymbols(*doc.Circuit());
    const char* pszKeep = std::getenv("KESTRUNE_KEEP_RENDER");
    const std::string path =
        pszKeep
            ? std::string(pszKeep)
            : (fs::path(::testing::TempDir()) / ("every_kind_canvas_" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    EXPECT_TRUE(RenderCircuitToPng(doc, SIZE{1280, 800}, path, &error)) << error;
    QImage image(QString::fromStdString(path));
    if (!pszKeep) fs::remove(path);
    return image.convertToFormat(QImage::Format_RGB32);
  }

  // The document the renderer paints, in a view on a window of the renderer's size.
  struct CFixtureView {
    CKestruneDoc doc;
    CFakeWnd wnd{RECT{0, 0, 1280, 800}};
    CKestruneView view{&doc, &wnd, nullptr};
    CFixtureView() {
      CCircuitFileContents contents = ReadCircuitFile(ReadBytes(FixturePath()), false);
      doc.SetCircuit(contents.m_pCircuit);
      fixture::SelectFixtureSymbols(*doc.Circuit());
      wnd.SetEvents(&view);
      view.OnCreate();
      view.OnUpdate();
    }
    QImage Paint() {
      QImage image(1280, 800, QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        CQtDC dc(&image);
        view.OnDraw(&dc);
      }
      return image;
    }
  };

  static QRgb Pixel(int x, int y) { return s_pImage->pixel(x, y) | 0xFF000000u; }
  static QRgb Pixel(POINT pt) { return Pixel(pt.x, pt.y); }

  static QImage* s_pImage;
};

QImage* RenderFixtureTest::s_pImage = nullptr;

std::string Hex(QRgb rgb) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFFu);
  return buf;
}

int CountDifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int nDiffer = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) nDiffer += (a.pixel(x, y) | 0xFF000000u) != (b.pixel(x, y) | 0xFF000000u);
  return nDiffer;
}

// Every pixel at 100 % from the origin is what it was before the canvas could zoom and
// scroll, from the renderer and from a view that was zoomed and scrolled and came back.
// (The picture depends on the fonts installed: the Debian packages the scripts install.
// KESTRUNE_KEEP_RENDER=path keeps today's picture for a comparison by eye.)
TEST_F(RenderFixtureTest, AtActualSizeFromTheOriginEveryPixelIsAsBefore) {
  const QImage before =
      QImage(QString::fromStdString(UnzoomedPicturePath().string())).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(before.isNull()) << UnzoomedPicturePath();
  EXPECT_EQ(CountDifferentPixels(before, *s_pImage), 0) << "the renderer";
  CFixtureView scene;
  scene.wnd.Wheel(POINT{600, 400}, 3, MK_CONTROL);
  scene.wnd.Scroll(SB_HORZ, 150);
  scene.wnd.Scroll(SB_VERT, 90);
  ASSERT_NE(scene.view.GetViewport().GetScroll(), (POINT{}));
  SendViewCommand(scene.view, ID_VIEW_ZOOM_ACTUAL);
  scene.wnd.Scroll(SB_HORZ, 0);
  scene.wnd.Scroll(SB_VERT, 0);
  ASSERT_TRUE(scene.view.GetViewport().IsActualSize());
  EXPECT_EQ(CountDifferentPixels(before, scene.Paint()), 0) << "the view, back at 100 % from the origin";
}

// At 200 % the data symbol's high output dot is twice as large, centred where the
// viewport puts its contact, and red; the low one is blue.
TEST_F(RenderFixtureTest, AtTwiceTheSizeAContactDotLiesWhereItShouldInItsValuesColour) {
  CFixtureView scene;
  scene.wnd.Wheel(POINT{0, 0}, 3, MK_CONTROL);
  ASSERT_EQ(scene.view.GetViewport().GetZoom(), 200);
  const QImage image = scene.Paint();
  for (const auto& [ptContact, crValue] : {std::pair{POINT{118, 76}, kRed}, std::pair{POINT{118, 178}, kBlue}}) {
    SCOPED_TRACE(ptContact.y);
    const POINT pt = scene.view.GetViewport().ToScreen(ptContact);
    // The column 3 pixels left of the centre: off the link, which starts at the centre.
    int nTop = 0, nBottom = -1;
    for (int y = pt.y - 20; y <= pt.y + 20; ++y) {
      if ((image.pixel(pt.x - 3, y) | 0xFF000000u) != crValue) continue;
      if (nBottom < nTop) nTop = y;
      nBottom = y;
    }
    EXPECT_NEAR((nTop + nBottom) / 2.0, pt.y, 1.5) << "centred on the contact";
    // Inside its black outline: more than the whole 9-pixel dot at 100 %, less than twice it.
    EXPECT_GT(nBottom - nTop + 1, 9);
    EXPECT_LE(nBottom - nTop + 1, 18);
    EXPECT_EQ(Hex(image.pixel(pt.x - 4, pt.y - 4) | 0xFF000000u), Hex(crValue));
  }
}

// Zoomed out, what is smaller than a few pixels is drawn simply, but nothing goes missing:
// every symbol shows its picture (what is neither the canvas, a grid dot nor a value
// colour) within the pixels it covers, and every contact without a link (nothing is drawn
// over its dot) shows its value's colour there.
TEST_F(RenderFixtureTest, ZoomedOutEverySymbolShowsAndEveryFreeContactKeepsItsValuesColour) {
  for (const auto& [nNotches, nZoom] : {std::pair{-3, 50}, std::pair{-4, 33}, std::pair{-5, 25}}) {
    SCOPED_TRACE(nZoom);
    CFixtureView scene;
    scene.wnd.Wheel(POINT{0, 0}, nNotches, MK_CONTROL);
    ASSERT_EQ(scene.view.GetViewport().GetZoom(), nZoom);
    const QImage image = scene.Paint();
    const auto pixelsIn = [&](const RECT& rcDrawing, auto&& counts) {
      const RECT rc = scene.view.GetViewport().ToScreen(rcDrawing);
      int n = 0;
      for (int y = std::min(rc.top, rc.bottom); y <= std::max(rc.top, rc.bottom); ++y)
        for (int x = std::min(rc.left, rc.right); x <= std::max(rc.left, rc.right); ++x)
          if (image.valid(x, y) && counts(image.pixel(x, y) | 0xFF000000u)) ++n;
      return n;
    };
    int nFreeContacts = 0;
    for (const auto& pSymbol : scene.doc.Circuit()->GetSymbols()) {
      if (pSymbol->Kind() == KIND_TEXT) continue;
      SCOPED_TRACE(pSymbol->Kind());
      EXPECT_GT(pixelsIn(pSymbol->Bounds(),
                         [](QRgb px) { return px != kWhite && px != kGridGrey && px != kRed && px != kBlue; }),
                0)
          << "its picture";
      for (const auto* pContacts : {&pSymbol->Inputs(), &pSymbol->Outputs()}) {
        for (const auto& pContact : *pContacts) {
          if (pContact->m_nLinks != 0) continue;
          ++nFreeContacts;
          const POINT& pt = pContact->m_ptPos;
          const QRgb crValue = pContact->m_nValue != 0 ? kRed : kBlue;
          EXPECT_GT(pixelsIn(RECT{pt.x - 4, pt.y - 4, pt.x + 5, pt.y + 5}, [&](QRgb px) { return px == crValue; }), 0)
              << "contact at " << pt.x << "," << pt.y;
        }
      }
    }
    EXPECT_GT(nFreeContacts, 5);
  }
}

TEST_F(RenderFixtureTest, PictureHasTheCanvasSize) {
  ASSERT_FALSE(s_pImage->isNull());
  EXPECT_EQ(s_pImage->size(), QSize(1280, 800));
}

// A contact dot is filled in its value's colour; the pixels 2 above the centre are off
// every link, which runs through the centre.
TEST_F(RenderFixtureTest, ContactDotsShowTheirValues) {
  struct Case {
    const char* pszWhat;
    POINT pt;
    QRgb colour;
  };
  const Case cases[] = {
      {"data symbol at 1", {118, 76}, kRed},
      {"data symbol at 0", {118, 178}, kBlue},
      {"pulse generator high", {240, 178}, kRed},
      {"pulse generator low", {118, 280}, kBlue},
      {"NOT fed high", {362, 178}, kBlue},
      {"NOT fed low", {362, 280}, kRed},
      {"AND of 1 and 0", {362, 76}, kBlue},
      {"encoder input bit 0 of 9", {552, 163}, kRed},
      {"encoder input bit 1 of 9", {552, 173}, kBlue},
      {"encoder input bit 3 of 9", {552, 193}, kRed},
      {"contactor behind the inverter macro", {1189, 178}, kBlue},
      {"unlinked input of the NOR", {796, 69}, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    EXPECT_EQ(Hex(Pixel(c.pt.x, c.pt.y - 2)), Hex(c.colour));
    EXPECT_EQ(Hex(Pixel(c.pt.x - 2, c.pt.y - 2)), Hex(c.colour));
  }
}

TEST_F(RenderFixtureTest, GridDotsCoverTwoByTwoPixelsAtTheFreeSymbolPoints) {
  for (POINT pt : {POINT{1189, 688}, POINT{701, 688}, POINT{1189, 586}}) {
    SCOPED_TRACE(pt.x * 1000 + pt.y);
    for (int dx = 0; dx < 2; ++dx)
      for (int dy = 0; dy < 2; ++dy) EXPECT_EQ(Hex(Pixel(pt.x + dx, pt.y + dy)), Hex(kGridGrey));
    EXPECT_EQ(Pixel(pt.x - 1, pt.y), kWhite);
    EXPECT_EQ(Pixel(pt.x + 2, pt.y), kWhite);
    EXPECT_EQ(Pixel(pt.x, pt.y + 2), kWhite);
    EXPECT_EQ(Pixel(pt.x, pt.y - 1), kWhite);
  }
  // Grid points with an even index carry no dot; only channels run there.
  EXPECT_EQ(Pixel(1128, 637), kWhite);
  EXPECT_EQ(Pixel(1250, 739), kWhite);
}

// The first three links of the fixture take fresh channels in order, so their routes are
// known by hand: the first link on the middle lane, the second 6 pixels left in the
// columns and, from another row band, on the next row channel; the third 6 pixels right
// in the columns and 6 pixels up in the shared row channel.
TEST_F(RenderFixtureTest, LinksRunOnTheirSixPointRoutesInLanesSixPixelsApart) {
  struct Route {
    const char* pszWhat;
    POINT pts[6];
    QRgb colour;
  };
  const Route routes[] = {
      {"data 1 to NOT", {{118, 76}, {152, 76}, {152, 127}, {274, 127}, {274, 178}, {308, 178}}, kRed},
      {"data 0 to NOT", {{118, 178}, {146, 178}, {146, 229}, {268, 229}, {268, 280}, {308, 280}}, kBlue},
      {"data 1 to AND", {{118, 76}, {158, 76}, {158, 121}, {280, 121}, {280, 69}, {308, 69}}, kRed},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.pszWhat);
    // Sample the middle third of each segment, where no other link of the fixture crosses.
    for (int s = 0; s < 5; ++s) {
      const POINT a = r.pts[s], b = r.pts[s + 1];
      if (a.x == b.x && a.y == b.y) continue;
      for (int k = 2; k <= 4; ++k) {
        const POINT p{a.x + (b.x - a.x) * k / 6, a.y + (b.y - a.y) * k / 6};
        if (std::abs(p.x - r.pts[0].x) < 8 || std::abs(p.x - r.pts[5].x) < 8) continue;  // dots at the ends
        EXPECT_EQ(Hex(Pixel(p)), Hex(r.colour)) << "segment " << s << " at " << p.x << "," << p.y;
      }
    }
  }
  // Between neighbouring lanes the canvas stays white: lanes are apart, not one thick line.
  EXPECT_EQ(Pixel(149, 100), kWhite);
  EXPECT_EQ(Pixel(155, 100), kWhite);
  EXPECT_EQ(Pixel(200, 124), kWhite);
  EXPECT_EQ(Pixel(277, 100), kWhite);
}

bool NearAny(int x, int y, const std::vector<POINT>& pts, int r) {
  for (POINT p : pts)
    if (std::abs(x - p.x) <= r && std::abs(y - p.y) <= r) return true;
  return false;
}

// The selected OR is the plain OR's shape in solid black: every picture pixel black,
// every transparent pixel showing the canvas (contact dots and the grid dot aside).
TEST_F(RenderFixtureTest, SelectedSymbolIsDrawnAsABlackSilhouetteOfItsPicture) {
  const POINT plain = fixture::kOr, selected = fixture::kSelectedOr;
  const std::vector<POINT> contacts = {{-27, -7}, {-27, 7}, {27, 0}, {0, 0}};
  int nPicture = 0, nColoured = 0;
  for (int dy = -25; dy < 25; ++dy) {
    for (int dx = -30; dx < 30; ++dx) {
      if (NearAny(dx, dy, contacts, 6)) continue;
      const QRgb n = Pixel(plain.x + dx, plain.y + dy), s = Pixel(selected.x + dx, selected.y + dy);
      if (n == kWhite) {
        EXPECT_EQ(Hex(s), Hex(kWhite)) << dx << "," << dy;
      } else {
        ++nPicture;
        if (n != kBlack) ++nColoured;
        EXPECT_EQ(Hex(s), Hex(kBlack)) << dx << "," << dy;
      }
    }
  }
  EXPECT_GT(nPicture, 600);   // a real picture was compared, not an empty spot
  EXPECT_GT(nColoured, 300);  // and its yellow body turned black
}

// The XOR whose rectangle runs from right to left shows the plain XOR's picture
// mirrored left to right; its contacts stay where they are.
TEST_F(RenderFixtureTest, ReversedRectangleMirrorsThePicture) {
  const POINT plain = fixture::kXor, mirrored = fixture::kMirroredXor;
  const std::vector<POINT> contacts = {{-27, -7}, {-27, 7}, {27, 0}, {27, -7}, {27, 7}, {-27, 0}, {0, 0}, {-1, 0}};
  int nCompared = 0;
  for (int dy = -25; dy < 25; ++dy) {
    for (int dx = -30; dx < 30; ++dx) {
      const int mx = -1 - dx;  // column dx of the 60-pixel picture lands on column -1-dx
      if (NearAny(dx, dy, contacts, 6) || NearAny(mx, dy, contacts, 6)) continue;
      ++nCompared;
      EXPECT_EQ(Hex(Pixel(mirrored.x + mx, mirrored.y + dy)), Hex(Pixel(plain.x + dx, plain.y + dy)))
          << dx << "," << dy;
    }
  }
  EXPECT_GT(nCompared, 1500);
  // The picture is not symmetric, so the mirror is not the plain picture again.
  int nDiffer = 0;
  for (int dy = -25; dy < 25; ++dy)
    for (int dx = -20; dx < 20; ++dx)
      if (Pixel(mirrored.x + dx, mirrored.y + dy) != Pixel(plain.x + dx, plain.y + dy)) ++nDiffer;
  EXPECT_GT(nDiffer, 100);
}

// The framed label fills its rectangle with its back colour and draws its frame in its
// own colour; the turned label stays transparent.
TEST_F(RenderFixtureTest, TextLabelShowsItsFillAndFrame) {
  const RECT rc = fixture::kFramedLabel;
  EXPECT_EQ(Hex(Pixel(rc.left, (rc.top + rc.bottom) / 2)), Hex(qRgb(0, 128, 0)));
  EXPECT_EQ(Hex(Pixel((rc.left + rc.right) / 2, rc.top)), Hex(qRgb(0, 128, 0)));
  EXPECT_EQ(Hex(Pixel(rc.left + 2, rc.top + 2)), Hex(qRgb(255, 255, 0)));
  EXPECT_EQ(Hex(Pixel(rc.right - 3, rc.bottom - 3)), Hex(qRgb(255, 255, 0)));
  EXPECT_EQ(Pixel(rc.left - 2, rc.top - 2), kWhite);
  int nTextPixels = 0;
  for (int y = rc.top + 1; y < rc.bottom - 1; ++y)
    for (int x = rc.left + 1; x < rc.right - 1; ++x)
      if (Pixel(x, y) == qRgb(128, 0, 128)) ++nTextPixels;
  EXPECT_GT(nTextPixels, 40);
  EXPECT_EQ(Pixel(fixture::kTurnedLabel.right - 2, fixture::kTurnedLabel.top + 2), kWhite);
}

}  // namespace
