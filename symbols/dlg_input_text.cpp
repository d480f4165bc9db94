/*
 * Moves a label's text and angle between the members and the controls. The text travels through
 * DoDataExchange and is normalized only on its way back from the edit. The angle follows each
 * click in OnCommand, so it changes before OK is pressed.
 */
#include "symbols/dlg_input_text.h"

#include "resources/ids.h"

CDlgInputText::CDlgInputText() : CDialog(IDD_INPUT_TEXT) {}

bool CDlgInputText::OnInitDialog(CDialogHost& host) {
  CDialog::OnInitDialog(host);
  if (m_nAngle == 0)
    host.CheckDlgButton(IDC_ANGLE_0, true);
  else if (m_nAngle == 90)
    host.CheckDlgButton(IDC_ANGLE_90, true);
  return true;
}

void CDlgInputText::OnCommand(CDialogHost& host, int nId) {
  if (nId == IDC_ANGLE_0)
    m_nAngle = 0;
  else if (nId == IDC_ANGLE_90)
    m_nAngle = 90;
  else
    CDialog::OnCommand(host, nId);
}

void CDlgInputText::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_INPUT_TEXT, m_strText);
  if (pDX->m_bSaveAndValidate) m_strText = NormalizeLineBreaks(m_strText);
}

std::string NormalizeLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // The pair counts as one break: "a\r\nb\n" gives "a\r\nb\r\n", and normalized text comes
      // back unchanged.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}
