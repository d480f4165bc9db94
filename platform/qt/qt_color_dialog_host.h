// The colour dialog on Qt: a QColorDialog over the main window.
#pragma once

#include "platform/color_dialog.h"

class QWidget;

class CQtColorDialogHost : public CColorDialogHost {
 public:
  explicit CQtColorDialogHost(QWidget* pParent = nullptr) : m_pParent(pParent) {}
  int RunColorDialog(CColorDialog& dlg) override;

 private:
  QWidget* m_pParent;
};
