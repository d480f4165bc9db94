// The window of the macro viewer: a small top-level window with the macro's name as its
// caption, beside the macro symbol (at (200, 200) without a canvas to place it by), as
// large as the macro's frame plus 36 pixels (frame and caption included). It holds the mouse while it shows; Escape or
// the loss of activation closes it, and it deletes itself once closed. The behaviour is CMacroPopup's; this class gives
// it a Qt window.
#pragma once

#include <functional>
#include <memory>

#include "platform/qt/qt_view_widget.h"

class CKestruneView;
class CLogicSymbol;
class CMacroPopup;
class CMacroSymbol;

class CQtMacroPopup : public CQtViewWidget {
  Q_OBJECT

 public:
  // Opens the viewer on a macro of the view's circuit, beside the symbol as pCanvas (the
  // view's window) shows it; pOwner (the main window) owns the window, which goes with it
  // at the latest. Null when the macro is not in the circuit.
  static CQtMacroPopup* Open(QWidget* pOwner, CKestruneView& view, CMacroSymbol& macro,
                             const QWidget* pCanvas = nullptr);
  ~CQtMacroPopup() override;

  CMacroPopup& Popup() { return *m_pPopup; }
  // Told when the viewer closes because another window took the activation: the click
  // that did it may still be on its way to that window.
  std::function<void()> m_onLeft;

 protected:
  void changeEvent(QEvent* pEvent) override;
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  CQtMacroPopup(QWidget* pOwner, CKestruneView& view, CMacroSymbol& macro);
  static RECT PlaceBesideSymbol(const CKestruneView& view, const CMacroSymbol& macro, const QWidget* pCanvas);
  // The client area that makes the whole window, decorations included, as large as asked.
  void FitFrameTo(const QRect& rcOuter);

  std::unique_ptr<CMacroPopup> m_pPopup;
  bool m_bClosing = false;
};
