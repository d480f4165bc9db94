// Modal dialogs with data exchange and validation. A dialog is plain C++: it names
// its template (FindDialogTemplate, resources/dialog_resource.h) and exchanges its fields with the
// controls through CDataExchange. A CDialogHost (Qt, or a scripted fake in tests)
// shows the template and runs the exchange: OK closes the dialog only after a
// successful exchange, a failed validation reports and keeps it open.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"

enum { IDOK = 1, IDCANCEL = 2 };

// One control of a dialog template, in dialog units.
struct DLGITEM {
  enum Kind { Button, DefButton, Label, Edit, MultiLineEdit, AutoRadio, GroupBox, Icon, Bitmap };
  Kind kind;
  int id;              // control id; -1 for static items
  std::string text;    // caption; for Icon and Bitmap the resource id in decimal
  RECT rc;             // x, y, x + cx, y + cy in dialog units
  unsigned style = 0;  // ES_AUTOHSCROLL and the like, informative
};

struct DLGTEMPLATE {
  int id;
  std::string caption;
  std::string fontFace;
  int fontPoints;
  SIZE size;  // dialog units
  std::vector<DLGITEM> items;
  bool bNoCloseBox = false;
};

class CDialog;

// The standard validation reports. The platform holds no texts: the host words a report in
// the language the program speaks, filling the text's places with the arguments.
enum VALIDATIONTEXT {
  VALIDATION_NOT_UNSIGNED,  // no argument
  VALIDATION_RANGE,         // the least and the greatest value allowed
  VALIDATION_MAX_CHARS,     // how many characters at most
};

// What a dialog asks of whoever shows it.
class CDialogHost {
 public:
  virtual ~CDialogHost() = default;
  // Shows the dialog modally; returns IDOK or IDCANCEL.
  virtual int RunModal(CDialog& dlg) = 0;
  // Control access while the dialog runs.
  virtual std::string GetDlgItemText(int nId) = 0;
  virtual void SetDlgItemText(int nId, const std::string& text) = 0;
  virtual void CheckDlgButton(int nId, bool bChecked) = 0;
  virtual bool IsDlgButtonChecked(int nId) = 0;
  virtual void SetWindowText(const std::string& caption) = 0;
  virtual void SetIcon(int nIconId) = 0;
  virtual void SetLimitText(int nId, int nMaxChars) = 0;
  // The words of a standard validation report.
  virtual std::string ValidationText(VALIDATIONTEXT nText, const std::vector<std::string>& args) = 0;
  // The standard validation report (an OK message box), then focus back to nId.
  virtual void ReportValidationFailure(const std::string& message, int nId) = 0;
  // A plain OK message box owned by the main window.
  virtual void MessageBox(const std::string& text) = 0;
};

class CDataExchange {
 public:
  CDataExchange(CDialogHost& host, bool bSaveAndValidate) : m_host(host), m_bSaveAndValidate(bSaveAndValidate) {}
  CDialogHost& m_host;
  bool m_bSaveAndValidate;
  int m_idLastControl = 0;
  bool m_bFailed = false;
  // Reports a failed validation, in the host's words, and marks the exchange failed.
  void Fail(VALIDATIONTEXT nText, const std::vector<std::string>& args = {});
};

// Unsigned decimal number; a text that is not one fails with the standard report.
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
// A value outside MIN..MAX fails with the standard range report; the dialog stays open.
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal);
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);

class CDialog {
 public:
  explicit CDialog(int nTemplateId) : m_nTemplateId(nTemplateId) {}
  virtual ~CDialog() = default;
  int m_nTemplateId;

  int DoModal(CDialogHost& host) { return host.RunModal(*this); }

  // Called by the host.
  virtual void PreInitDialog(CDialogHost&) {}
  virtual bool OnInitDialog(CDialogHost& host) { return UpdateData(host, false); }
  virtual void OnCommand(CDialogHost&, int /*nId*/) {}
  virtual void DoDataExchange(CDataExchange*) {}
  // OK: exchange and validate; true closes the dialog.
  virtual bool OnOK(CDialogHost& host) { return UpdateData(host, true); }

  bool UpdateData(CDialogHost& host, bool bSaveAndValidate);
};
