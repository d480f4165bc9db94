/*
 * Answers colour dialogs from a queue filled by Choose and Cancel, which return the host so that a
 * script can be chained.
 */
#include "tests/fakes/scripted_color_dialog_host.h"

#include <gtest/gtest.h>

CScriptedColorDialogHost& CScriptedColorDialogHost::Choose(COLORREF cr) {
  m_answers.emplace_back(cr);
  return *this;
}

CScriptedColorDialogHost& CScriptedColorDialogHost::Cancel() {
  m_answers.emplace_back(std::nullopt);
  return *this;
}

int CScriptedColorDialogHost::RunColorDialog(CColorDialog& dlg) {
  CRun& run = m_runs.emplace_back();
  run.crInitial = dlg.m_crColor;
  run.nFlags = dlg.m_nFlags;
  if (m_answers.empty()) {
    ADD_FAILURE() << "a colour dialog opened without a scripted answer";
    run.nResult = IDCANCEL;
    return run.nResult;
  }
  const std::optional<COLORREF> answer = m_answers.front();
  m_answers.pop_front();
  if (!answer) {
    run.nResult = IDCANCEL;
    return run.nResult;
  }
  // Reached only for a chosen colour; a cancelled dialog keeps the one it came with.
  dlg.m_crColor = *answer;
  run.nResult = IDOK;
  return run.nResult;
}
