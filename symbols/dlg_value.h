#pragma once

#include "platform/dialog.h"

// The decoder's value dialog: a number from 0 to 15.
class CDlgValue : public CDialog {
 public:
  static constexpr unsigned kMaxValue = 15;

  CDlgValue();

  unsigned m_nValue = 0;

  void DoDataExchange(CDataExchange* pDX) override;
};
