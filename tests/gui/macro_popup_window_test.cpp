// The macro viewer's window on the offscreen platform, opened the way the main window
// opens it: its caption, place and size, the mouse it holds, Escape, and its end when
// its macro is deleted with the circuit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/macro_popup.h"
#include "gui/qt_application.h"
#include "gui/qt_macro_popup.h"
#include "gui/qt_main_window.h"
#include "platform/qt/qt_dialog_host.h"
#include "symbols/macro_symbol.h"
#include "tests/app/app_fakes.h"
#include "tests/document/circuit_samples.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/gui/qt_window_fixture.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

class MacroPopupWindowTest : public QtWindowTest {
 protected:
  void SetUp() override {
    QtWindowTest::SetUp();
    if (HasFatalFailure()) return;
    auto pMacro = samples::InverterMacro("SUMA");
    pMacro->m_rcFrame = RECT{0, 0, 400, 300};
    pMacro->MoveTo(213, 178);
    m_pMacro = pMacro.get();
    m_app.GetDocument()->Circuit()->AddSymbol(std::move(pMacro));
  }

  // A right click on the macro. It also marks the drawing changed, which these tests
  // leave out: New must not stop to ask about saving.
  QPointer<CQtMacroPopup> OpenViewer() {
    RightClickMacro();
    return m_pWindow->findChild<CQtMacroPopup*>(QStringLiteral("macroViewer"));
  }

  void RightClickMacro() {
    m_pWindow->GetView().OnRButtonDown(MK_RBUTTON, m_pMacro->Pos());
    m_app.GetDocument()->SetModifiedFlag(false);
  }

  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  CMacroSymbol* m_pMacro = nullptr;
};

TEST_F(MacroPopupWindowTest, OpensBesideTheSymbolWithTheNameAndHoldsTheMouse) {
  QPointer<CQtMacroPopup> pViewer = OpenViewer();
  ASSERT_FALSE(pViewer.isNull());

  EXPECT_TRUE(pViewer->isWindow());
  EXPECT_TRUE(pViewer->isVisible());
  EXPECT_EQ(pViewer->windowTitle(), QStringLiteral("SUMA"));
  // Beside the symbol as the canvas shows it, on the canvas's screen.
  const CKestruneView& view = m_pWindow->GetView();
  const QWidget* pCanvas = m_pWindow->GetViewWidget();
  const POINT ptTopLeft = view.GetViewport().ToScreen(POINT{m_pMacro->Bounds().left, m_pMacro->Bounds().top});
  const POINT ptBottomRight = view.GetViewport().ToScreen(POINT{m_pMacro->Bounds().right, m_pMacro->Bounds().bottom});
  const QPoint ptA = pCanvas->mapToGlobal(QPoint(ptTopLeft.x, ptTopLeft.y));
  const QPoint ptB = pCanvas->mapToGlobal(QPoint(ptBottomRight.x, ptBottomRight.y));
  const QRect rcFree = pCanvas->screen()->availableGeometry();
  const RECT rc = CMacroPopup::WindowRectBeside(
      *m_pMacro, RECT{ptA.x(), ptA.y(), ptB.x(), ptB.y()},
      RECT{rcFree.left(), rcFree.top(), rcFree.left() + rcFree.width(), rcFree.top() + rcFree.height()});
  EXPECT_EQ(pViewer->frameGeometry(), QRect(rc.left, rc.top, 436, 336));
  EXPECT_FALSE(pViewer->frameGeometry().intersects(QRect(ptA, ptB))) << "the symbol stays in sight";
  EXPECT_EQ(QWidget::mouseGrabber(), pViewer.data());
  EXPECT_TRUE(pViewer->IsTimerRunning(TIMER_POPUP_REFRESH));
  // The client area is what the window's frame leaves of those 436 x 336 pixels.
  const QImage shown = pViewer->grab().toImage();
  ASSERT_EQ(shown.size(), pViewer->size());
  EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(192, 192, 192));

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(pViewer.data(), &escape);
  Settle();

  EXPECT_TRUE(pViewer.isNull());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// New clears the circuit: the document tells before the macro goes, and the viewer is
// gone before anything could follow it.
TEST_F(MacroPopupWindowTest, ClearingTheCircuitClosesTheViewer) {
  QPointer<CQtMacroPopup> pViewer = OpenViewer();
  ASSERT_FALSE(pViewer.isNull());

  ASSERT_TRUE(m_app.OnFileNew());
  EXPECT_TRUE(pViewer->Popup().IsClosed());
  Settle();

  EXPECT_TRUE(pViewer.isNull());
}

TEST_F(MacroPopupWindowTest, ASecondViewerReplacesTheFirst) {
  QPointer<CQtMacroPopup> pFirst = OpenViewer();
  RightClickMacro();
  Settle();
  EXPECT_TRUE(pFirst.isNull());
  EXPECT_EQ(m_pWindow->findChildren<CQtMacroPopup*>().size(), 1);
}

}  // namespace
