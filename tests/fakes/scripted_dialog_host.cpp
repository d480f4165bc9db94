/*
 * Plays a modal dialog without a window. The script methods queue the user's actions, and RunModal
 * clears the control state, lets the dialog initialise itself against this host, then feeds it the
 * actions until OK is accepted or Cancel comes up. Script and dialog meet in the same maps of
 * texts and checks, so what one writes the other reads. These maps keep their last values until
 * the next run, so a test can look at the controls after the dialog has closed.
 */
#include "tests/fakes/scripted_dialog_host.h"

#include <gtest/gtest.h>

#include "resources/dialog_resource.h"
#include "resources/validation_texts.h"

CScriptedDialogHost& CScriptedDialogHost::Type(int nId, const std::string& text) {
  m_script.push_back({ActionKind::Type, nId, text});
  return *this;
}

CScriptedDialogHost& CScriptedDialogHost::Click(int nId) {
  m_script.push_back({ActionKind::Click, nId, {}});
  return *this;
}

CScriptedDialogHost& CScriptedDialogHost::PressOK() {
  m_script.push_back({ActionKind::OK, IDOK, {}});
  return *this;
}

CScriptedDialogHost& CScriptedDialogHost::PressCancel() {
  m_script.push_back({ActionKind::Cancel, IDCANCEL, {}});
  return *this;
}

std::vector<std::string> CScriptedDialogHost::AllValidationMessages() const {
  std::vector<std::string> all;
  for (const CRun& run : m_runs) all.insert(all.end(), run.validationMessages.begin(), run.validationMessages.end());
  return all;
}

std::string CScriptedDialogHost::ControlText(int nId) const {
  auto it = m_texts.find(nId);
  return it == m_texts.end() ? std::string() : it->second;
}

bool CScriptedDialogHost::IsChecked(int nId) const {
  auto it = m_checks.find(nId);
  return it != m_checks.end() && it->second;
}

int CScriptedDialogHost::LimitText(int nId) const {
  auto it = m_limits.find(nId);
  return it == m_limits.end() ? 0 : it->second;
}

// Null between dialogs, so a report that comes then is not added to the run before.
CScriptedDialogHost::CRun* CScriptedDialogHost::Current() { return m_bRunning ? &m_runs.back() : nullptr; }

// A script or a dialog that names a control its template does not have is a mistake
// the real dialog would hide (the control simply would not react), so it fails the test.
void CScriptedDialogHost::CheckKnownControl(int nId, const char* what) const {
  if (m_pTemplate == nullptr) return;
  for (const DLGITEM& item : m_pTemplate->items)
    if (item.id == nId) return;
  // The two standard buttons are accepted even when the template does not list them.
  if (nId == IDOK || nId == IDCANCEL) return;
  ADD_FAILURE() << what << ": control " << nId << " is not in dialog template " << m_pTemplate->id;
}

// Automatic radio buttons: checking one clears the others of its group, the run of
// consecutive radio buttons in the template.
void CScriptedDialogHost::ClickRadio(int nId) {
  if (m_pTemplate == nullptr) return;
  const auto& items = m_pTemplate->items;
  for (size_t i = 0; i < items.size(); ++i) {
    // A click on another kind of control changes no check mark here; that is left to the dialog's
    // OnCommand.
    if (items[i].id != nId || items[i].kind != DLGITEM::AutoRadio) continue;
    // The run is widened both ways from the clicked button: with radio buttons at 2, 3 and 4, a
    // click on 3 finds 2 to 4, checks 3 and clears the other two.
    size_t first = i, last = i;
    while (first > 0 && items[first - 1].kind == DLGITEM::AutoRadio) --first;
    while (last + 1 < items.size() && items[last + 1].kind == DLGITEM::AutoRadio) ++last;
    for (size_t j = first; j <= last; ++j) m_checks[items[j].id] = (j == i);
    return;
  }
}

int CScriptedDialogHost::RunModal(CDialog& dlg) {
  EXPECT_FALSE(m_bRunning) << "nested modal dialogs are not scripted";
  // The run exists before the dialog initialises, so that a validation report made during
  // initialisation has a place to go.
  m_runs.push_back(CRun{});
  m_bRunning = true;
  m_pTemplate = FindDialogTemplate(dlg.m_nTemplateId);
  m_texts.clear();
  m_checks.clear();
  m_limits.clear();
  m_nIcon = 0;
  m_strCaption = m_pTemplate ? m_pTemplate->caption : std::string();
  // Edit boxes start with an empty entry, so they appear among the initial texts even when the
  // dialog does not fill them.
  if (m_pTemplate != nullptr)
    for (const DLGITEM& item : m_pTemplate->items)
      if (item.kind == DLGITEM::Edit || item.kind == DLGITEM::MultiLineEdit) m_texts[item.id];

  CRun& run = m_runs.back();
  run.nTemplateId = dlg.m_nTemplateId;

  dlg.PreInitDialog(*this);
  dlg.OnInitDialog(*this);
  // The snapshot is taken after initialisation and before the first action, so scripted typing
  // does not show in it.
  run.strInitialCaption = m_strCaption;
  run.nIconId = m_nIcon;
  run.initialTexts = m_texts;
  run.initialChecks = m_checks;

  int nResult = IDCANCEL;
  bool bClosed = false;
  while (!bClosed) {
    // With no actions left nothing could close the dialog, so the loop stops here and the result
    // stays IDCANCEL.
    if (m_script.empty()) {
      ADD_FAILURE() << "dialog " << dlg.m_nTemplateId << " is still open but the script has ended";
      break;
    }
    CAction action = m_script.front();
    m_script.pop_front();
    switch (action.kind) {
      case ActionKind::Type:
        CheckKnownControl(action.nId, "Type");
        // Typing replaces the whole text. The length limit is not applied, and the dialog is not
        // told of the change.
        m_texts[action.nId] = action.text;
        break;
      case ActionKind::Click:
        CheckKnownControl(action.nId, "Click");
        // The check marks move before the dialog is notified, so its handler already reads the new
        // choice.
        ClickRadio(action.nId);
        dlg.OnCommand(*this, action.nId);
        break;
      case ActionKind::OK:
        // A refused OK keeps the dialog open and the script goes on: Type, OK, Type, OK can test a
        // bad value and then its correction in one run.
        if (dlg.OnOK(*this)) {
          nResult = IDOK;
          bClosed = true;
        }
        break;
      case ActionKind::Cancel:
        // The dialog object is not asked or told; cancelling closes it at once.
        nResult = IDCANCEL;
        bClosed = true;
        break;
    }
  }
  m_runs.back().nResult = nResult;
  m_bRunning = false;
  return nResult;
}

std::string CScriptedDialogHost::GetDlgItemText(int nId) {
  CheckKnownControl(nId, "GetDlgItemText");
  return ControlText(nId);
}

void CScriptedDialogHost::SetDlgItemText(int nId, const std::string& text) {
  CheckKnownControl(nId, "SetDlgItemText");
  m_texts[nId] = text;
}

void CScriptedDialogHost::CheckDlgButton(int nId, bool bChecked) {
  CheckKnownControl(nId, "CheckDlgButton");
  m_checks[nId] = bChecked;
}

bool CScriptedDialogHost::IsDlgButtonChecked(int nId) {
  CheckKnownControl(nId, "IsDlgButtonChecked");
  return IsChecked(nId);
}

void CScriptedDialogHost::SetWindowText(const std::string& caption) { m_strCaption = caption; }

void CScriptedDialogHost::SetIcon(int nIconId) { m_nIcon = nIconId; }

void CScriptedDialogHost::SetLimitText(int nId, int nMaxChars) {
  CheckKnownControl(nId, "SetLimitText");
  // Kept only for LimitText to report, where 0 means that no limit was set.
  m_limits[nId] = nMaxChars;
}

std::string CScriptedDialogHost::ValidationText(VALIDATIONTEXT nText, const std::vector<std::string>& args) {
  return FormatValidationText(nText, args);
}

void CScriptedDialogHost::ReportValidationFailure(const std::string& message, int nId) {
  CRun* pRun = Current();
  if (pRun == nullptr) {
    ADD_FAILURE() << "validation report outside a modal dialog: " << message;
    return;
  }
  pRun->validationMessages.push_back(message);
  // Pushed together with the message, so the same index in both lists belongs to one failure.
  pRun->validationControls.push_back(nId);
}

void CScriptedDialogHost::MessageBox(const std::string& text) { m_messageBoxes.push_back(text); }
