#include "symbols/dlg_delay.h"

#include "resources/ids.h"

CDlgDelay::CDlgDelay() : CDialog(IDD_DELAY) {}

void CDlgDelay::PreInitDialog(CDialogHost& host) {
  if (m_pCaption != nullptr) host.SetWindowText(m_pCaption);
  host.SetIcon(IDI_APPLICATION_ICON);
  CDialog::PreInitDialog(host);
}

void CDlgDelay::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DELAY_INTERVAL, m_nInterval);
  // A text that is not a number has already been reported; one report per OK.
  if (!pDX->m_bFailed) DDV_MinMaxUInt(pDX, m_nInterval, kMinInterval, kMaxInterval);
}
