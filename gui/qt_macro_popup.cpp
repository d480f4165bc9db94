#include "gui/qt_macro_popup.h"

#include <QCloseEvent>
#include <QEvent>
#include <QScreen>
#include <QTimer>

#include "editor/kestrune_view.h"
#include "editor/macro_popup.h"
#include "symbols/macro_symbol.h"

CQtMacroPopup::CQtMacroPopup(QWidget* pOwner, CKestruneView& view, CMacroSymbol& macro) : CQtViewWidget(pOwner) {
  // A caption without the system menu and its buttons: only Escape or leaving closes it.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("macroViewer"));
  setWindowTitle(QString::fromStdString(macro.m_strName));
  m_pPopup = std::make_unique<CMacroPopup>(&view, &macro, this);
  m_pPopup->m_onClose = [this] {
    // Called from inside this window's handlers: the window goes once they return.
    if (!m_bClosing) QTimer::singleShot(0, this, [this] { close(); });
  };
}

CQtMacroPopup::~CQtMacroPopup() {
  // The handler goes first; no message may reach it any more.
  AttachEvents(nullptr);
}

// Beside the symbol as the canvas shows it, on the screen that shows the canvas.
RECT CQtMacroPopup::PlaceBesideSymbol(const CKestruneView& view, const CMacroSymbol& macro, const QWidget* pCanvas) {
  const POINT ptTopLeft = view.GetViewport().ToScreen(POINT{macro.Bounds().left, macro.Bounds().top});
  const POINT ptBottomRight = view.GetViewport().ToScreen(POINT{macro.Bounds().right, macro.Bounds().bottom});
  const QPoint ptGlobalTopLeft = pCanvas->mapToGlobal(QPoint(ptTopLeft.x, ptTopLeft.y));
  const QPoint ptGlobalBottomRight = pCanvas->mapToGlobal(QPoint(ptBottomRight.x, ptBottomRight.y));
  const RECT rcSymbol{ptGlobalTopLeft.x(), ptGlobalTopLeft.y(), ptGlobalBottomRight.x(), ptGlobalBottomRight.y()};
  const QScreen* pScreen = pCanvas->screen();
  const QRect rcFree = pScreen != nullptr ? pScreen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
  const RECT rcScreen{rcFree.left(), rcFree.top(), rcFree.left() + rcFree.width(), rcFree.top() + rcFree.height()};
  return CMacroPopup::WindowRectBeside(macro, rcSymbol, rcScreen);
}

CQtMacroPopup* CQtMacroPopup::Open(QWidget* pOwner, CKestruneView& view, CMacroSymbol& macro, const QWidget* pCanvas) {
  auto* pWindow = new CQtMacroPopup(pOwner, view, macro);
  const RECT rc = pCanvas != nullptr ? PlaceBesideSymbol(view, macro, pCanvas) : CMacroPopup::WindowRect(macro);
  const QRect rcOuter(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  pWindow->setGeometry(rcOuter);
  pWindow->show();
  pWindow->FitFrameTo(rcOuter);
  pWindow->raise();
  pWindow->activateWindow();
  pWindow->setFocus(Qt::ActiveWindowFocusReason);
  // Shown before its handler starts: the mouse can only be held by a visible window.
  if (!pWindow->AttachEvents(&pWindow->Popup())) {
    pWindow->m_bClosing = true;
    pWindow->close();
    return nullptr;
  }
  return pWindow;
}

void CQtMacroPopup::FitFrameTo(const QRect& rcOuter) {
  // A window manager adds its frame and caption around the client area; without one
  // (or before it has framed the window) both are the same.
  const QRect rcFrame = frameGeometry();
  const QRect rcClient = geometry();
  const int nExtraWidth = rcFrame.width() - rcClient.width();
  const int nExtraHeight = rcFrame.height() - rcClient.height();
  if (nExtraWidth <= 0 && nExtraHeight <= 0) return;
  resize(std::max(1, rcOuter.width() - nExtraWidth), std::max(1, rcOuter.height() - nExtraHeight));
  move(rcOuter.topLeft());
}

// Switching to another window or application ends the viewer, as losing the focus does.
void CQtMacroPopup::changeEvent(QEvent* pEvent) {
  CQtViewWidget::changeEvent(pEvent);
  if (pEvent->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && Events() != nullptr) {
    if (m_onLeft) m_onLeft();
    m_pPopup->OnKillFocus();
  }
}

void CQtMacroPopup::closeEvent(QCloseEvent* pEvent) {
  m_bClosing = true;
  // A close from outside (the owner, the window system) stops the refresh and lets the
  // mouse go as Escape would.
  m_pPopup->Close();
  CQtViewWidget::closeEvent(pEvent);
}
