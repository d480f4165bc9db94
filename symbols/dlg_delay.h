#pragma once

#include "platform/dialog.h"

// The interval dialog: a whole number of tenths of a second, 1 to 600. The pulse
// generator shows it under its own caption; the simulation speed command gives another.
class CDlgDelay : public CDialog {
 public:
  static constexpr unsigned kMinInterval = 1;
  static constexpr unsigned kMaxInterval = 600;

  CDlgDelay();

  const char* m_pCaption = nullptr;  // replaces the template's caption when set
  unsigned m_nInterval = 0;

  void PreInitDialog(CDialogHost& host) override;
  void DoDataExchange(CDataExchange* pDX) override;
};
