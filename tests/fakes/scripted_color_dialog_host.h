// A colour-dialog host for headless tests: the test scripts the user's answer to each
// colour dialog (pick a colour and OK, or cancel) and reads back what each dialog was
// shown with. A dialog that finds no scripted answer is a test error and is cancelled.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/color_dialog.h"

class CScriptedColorDialogHost : public CColorDialogHost {
 public:
  CScriptedColorDialogHost& Choose(COLORREF cr);  // the user picks cr and presses OK
  CScriptedColorDialogHost& Cancel();             // the user cancels
  size_t PendingAnswers() const { return m_answers.size(); }

  struct CRun {
    COLORREF crInitial = 0;
    unsigned nFlags = 0;
    int nResult = 0;
  };
  const std::vector<CRun>& Runs() const { return m_runs; }

  int RunColorDialog(CColorDialog& dlg) override;

 private:
  std::deque<std::optional<COLORREF>> m_answers;  // nothing: cancel
  std::vector<CRun> m_runs;
};
