/*
 * Exchanges one unsigned number with its edit, checking the range only when nothing has failed
 * before.
 */
#include "symbols/dlg_value.h"

#include "resources/ids.h"

CDlgValue::CDlgValue() : CDialog(IDD_DECODER_VALUE) {}

void CDlgValue::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DECODER_VALUE, m_nValue);
  if (!pDX->m_bFailed) DDV_MinMaxUInt(pDX, m_nValue, 0, kMaxValue);
}
