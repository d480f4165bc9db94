#include "platform/qt/qt_color_dialog_host.h"

#include <QColorDialog>

int CQtColorDialogHost::RunColorDialog(CColorDialog& dlg) {
  // Qt's own dialog always shows the custom colours and the full picker, which is what
  // CC_FULLOPEN and CC_ANYCOLOR ask for; a desktop's native dialog might not.
  QColorDialog dialog(m_pParent);
  dialog.setObjectName(QStringLiteral("colorDialog"));
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  dialog.setWindowTitle(QStringLiteral("Color"));
  if (dlg.m_nFlags & CC_RGBINIT)
    dialog.setCurrentColor(QColor(GetRValue(dlg.m_crColor), GetGValue(dlg.m_crColor), GetBValue(dlg.m_crColor)));
  if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
  const QColor chosen = dialog.selectedColor();
  dlg.m_crColor = RGB(chosen.red(), chosen.green(), chosen.blue());
  return IDOK;
}
