// Shows the dialogs of platform/dialog.h as Qt dialogs built from their templates
// (resources/dialog_templates.cpp): controls placed by dialog units converted for the
// dialog's font, OK only after the dialog's own OnOK agrees, the standard validation
// report with the focus put back on the control that failed.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <map>
#include <vector>

#include "platform/dialog.h"

class QDialog;
class QFont;
class QWidget;

class CQtDialogHost : public CDialogHost {
 public:
  // pOwner: the window that owns the dialogs and message boxes (the main window); may be null.
  explicit CQtDialogHost(QWidget* pOwner = nullptr);
  ~CQtDialogHost() override;

  int RunModal(CDialog& dlg) override;
  std::string GetDlgItemText(int nId) override;
  void SetDlgItemText(int nId, const std::string& text) override;
  void CheckDlgButton(int nId, bool bChecked) override;
  bool IsDlgButtonChecked(int nId) override;
  void SetWindowText(const std::string& caption) override;
  void SetIcon(int nIconId) override;
  void SetLimitText(int nId, int nMaxChars) override;
  std::string ValidationText(VALIDATIONTEXT nText, const std::vector<std::string>& args) override;
  void ReportValidationFailure(const std::string& message, int nId) override;
  void MessageBox(const std::string& text) override;

  // The dialog being shown and its controls by id (nullptr when none); the newest of
  // nested dialogs.
  QDialog* CurrentDialog() const;
  QWidget* Control(int nId) const;

  // Dialog base units (average character width, character height) of a font, as Windows
  // measures them; a dialog unit is a quarter of the width and an eighth of the height.
  static SIZE DialogBaseUnits(const QFont& font);

 protected:
  // Shows an OK message box over the current dialog (or the owner) and waits for it.
  // Tests override it to read the message instead.
  virtual void ShowMessage(const QString& text, QMessageBox::Icon icon);

 private:
  struct CRunningDialog {
    QDialog* pWindow = nullptr;
    CDialog* pDialog = nullptr;
    std::map<int, QWidget*> controls;
    std::map<int, int> limits;  // multi-line edits' character limits
  };

  void BuildControls(const DLGTEMPLATE& tmpl, CRunningDialog& running);
  void OnButton(CRunningDialog& running, int nId);
  CRunningDialog* Current() const { return m_running.empty() ? nullptr : m_running.back(); }
  QWidget* MessageParent() const;

  QPointer<QWidget> m_pOwner;
  std::vector<CRunningDialog*> m_running;
};
