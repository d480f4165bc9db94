// A dialog host for headless tests. The test scripts what the user does while a dialog
// is open (type into a control, click a control, press OK or Cancel); RunModal drives the
// real dialog through PreInitDialog, OnInitDialog, OnCommand and OnOK, so the dialog's own
// exchange and validation decide whether OK closes it. Everything the dialog shows
// (caption, icon, control texts, radio states, validation reports) is recorded.
//
//   host.Type(1001, "0").PressOK()      // refused: a validation report, the dialog stays open
//       .Type(1001, "5").PressOK();     // accepted: RunModal returns IDOK
//
// The script is one queue shared by successive RunModal calls: each run consumes actions
// until OK is accepted or Cancel is pressed. A run that exhausts the script is a test error
// (reported as a GoogleTest failure) and ends as if cancelled.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/dialog.h"

class CScriptedDialogHost : public CDialogHost {
 public:
  // Script: each call appends one user action and returns the host for chaining.
  CScriptedDialogHost& Type(int nId, const std::string& text);  // replaces the control's text
  CScriptedDialogHost& Click(int nId);                          // a button or radio click: sent to OnCommand
  CScriptedDialogHost& PressOK();                               // OnOK; closes with IDOK only when it accepts
  CScriptedDialogHost& PressCancel();                           // closes with IDCANCEL, nothing exchanged
  size_t PendingActions() const { return m_script.size(); }

  // One shown dialog, as the user saw it.
  struct CRun {
    int nTemplateId = 0;
    std::string strInitialCaption;            // after PreInitDialog and OnInitDialog
    int nIconId = 0;                          // set by the dialog, 0 if none
    std::map<int, std::string> initialTexts;  // control texts once initialised
    std::map<int, bool> initialChecks;        // radio and check states once initialised
    std::vector<std::string> validationMessages;
    std::vector<int> validationControls;  // control that got the focus back
    int nResult = 0;                      // IDOK or IDCANCEL
  };

  const std::vector<CRun>& Runs() const { return m_runs; }
  const CRun& LastRun() const { return m_runs.back(); }
  int RunCount() const { return static_cast<int>(m_runs.size()); }
  // Every validation message of every run, oldest first.
  std::vector<std::string> AllValidationMessages() const;
  const std::vector<std::string>& MessageBoxes() const { return m_messageBoxes; }

  // Current (or final) state of the dialog being (or last) shown.
  const std::string& Caption() const { return m_strCaption; }
  int Icon() const { return m_nIcon; }
  std::string ControlText(int nId) const;
  bool IsChecked(int nId) const;
  int LimitText(int nId) const;  // 0 when never limited

  // CDialogHost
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

 private:
  enum class ActionKind { Type, Click, OK, Cancel };
  struct CAction {
    ActionKind kind;
    int nId = 0;
    std::string text;
  };

  void CheckKnownControl(int nId, const char* what) const;
  void ClickRadio(int nId);

  std::deque<CAction> m_script;
  std::vector<CRun> m_runs;
  std::vector<std::string> m_messageBoxes;
  CRun* Current();
  bool m_bRunning = false;
  const DLGTEMPLATE* m_pTemplate = nullptr;

  std::string m_strCaption;
  int m_nIcon = 0;
  std::map<int, std::string> m_texts;
  std::map<int, bool> m_checks;
  std::map<int, int> m_limits;
};
