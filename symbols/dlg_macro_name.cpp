/*
 * Exchanges a macro's name and description with two edits, checking each length right after its
 * own field has been transferred.
 */
#include "symbols/dlg_macro_name.h"

#include "resources/ids.h"

CDlgMacroName::CDlgMacroName() : CDialog(IDD_MACRO_NAME) {}

void CDlgMacroName::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MACRO_NAME, m_strName);
  DDV_MaxChars(pDX, m_strName, MACRO_NAME_MAX_CHARS);
  DDX_Text(pDX, IDC_MACRO_DESCRIPTION, m_strDescription);
  DDV_MaxChars(pDX, m_strDescription, MACRO_DESCRIPTION_MAX_CHARS);
}
