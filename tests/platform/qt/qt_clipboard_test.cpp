// The clipboard adapter over Qt's clipboard: what other programs see (the circuit's bytes
// and a PNG picture painted on request) and what it reads back from them.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/qt/qt_clipboard.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

class QtClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQtApp(); }
  QClipboard* Clipboard() { return QGuiApplication::clipboard(); }
  CQtClipboard m_clipboard;
};

const std::vector<uint8_t> kBytes{0xA5, 0xF1, 0x07, 0x00, 0x00, 0xFF, 0x0D, 0x0A};

}  // namespace

TEST_F(QtClipboardTest, CircuitTravelsAsItsBytesBesideAPngPaintedOnlyWhenAskedFor) {
  int nPaints = 0;
  m_clipboard.SetCircuit(kBytes, SIZE{40, 30}, [&nPaints](CDC* pDC) {
    ++nPaints;
    pDC->SetWindowOrg(POINT{100, 200});
    pDC->SelectBrush(CBrush{false, RGB(255, 0, 0)});
    pDC->SelectPen(CPen{PS_SOLID, 1, RGB(255, 0, 0)});
    pDC->Rectangle(RECT{110, 210, 120, 220});
  });
  const QMimeData* pData = Clipboard()->mimeData();
  ASSERT_NE(pData, nullptr);
  EXPECT_TRUE(pData->hasFormat(QStringLiteral("application/x-kestrune-circuit")));
  EXPECT_TRUE(pData->hasFormat(QStringLiteral("image/png")));
  EXPECT_EQ(nPaints, 0) << "nobody asked for the picture yet";

  EXPECT_TRUE(m_clipboard.HasCircuit());
  EXPECT_EQ(m_clipboard.GetCircuit(), kBytes) << "bytes with zeros, 0xFF and line ends come back exactly";

  const QByteArray png = pData->data(QStringLiteral("image/png"));
  QImage picture;
  ASSERT_TRUE(picture.loadFromData(png, "PNG"));
  // Painted 10 px from the left, top and bottom and 20 from the right: cut to 10 on every side.
  EXPECT_EQ(picture.size(), QSize(30, 30));
  EXPECT_EQ(picture.pixel(9, 9), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(10, 10), qRgb(255, 0, 0)) << "painted with the window origin given";
  EXPECT_EQ(picture.pixel(19, 19), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(20, 20), qRgb(255, 255, 255));
  EXPECT_EQ(pData->data(QStringLiteral("image/png")), png);
  EXPECT_EQ(nPaints, 1) << "painted once, then kept";
}

TEST_F(QtClipboardTest, NoPictureWhenTheSizeIsEmptyAndNoCircuitOnceAnotherProgramTookOver) {
  m_clipboard.SetCircuit(kBytes, SIZE{0, 0}, [](CDC*) { FAIL() << "no picture to paint"; });
  EXPECT_FALSE(Clipboard()->mimeData()->hasFormat(QStringLiteral("image/png")));
  EXPECT_TRUE(m_clipboard.HasCircuit());

  Clipboard()->setText(QStringLiteral("texto de otro programa"));
  EXPECT_FALSE(m_clipboard.HasCircuit());
  EXPECT_EQ(m_clipboard.GetCircuit(), std::nullopt);

  // Another program's bytes under the circuit's type are handed over untouched, to be judged by the reader.
  auto* pForeign = new QMimeData;
  pForeign->setData(QStringLiteral("application/x-kestrune-circuit"), QByteArray("\x00\x01garbage", 9));
  Clipboard()->setMimeData(pForeign);
  ASSERT_TRUE(m_clipboard.HasCircuit());
  EXPECT_EQ(m_clipboard.GetCircuit()->size(), 9u);
}
