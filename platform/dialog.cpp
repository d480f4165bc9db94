#include "platform/dialog.h"

#include <cctype>
#include <limits>

namespace {

// Decimal digits only, optionally surrounded by blanks, within 32 bits.
bool ParseUnsigned(const std::string& text, unsigned& value) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const size_t first = i;
  unsigned long long v = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    v = v * 10 + static_cast<unsigned>(text[i] - '0');
    if (v > std::numeric_limits<unsigned>::max()) return false;
    ++i;
  }
  if (i == first) return false;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i != text.size()) return false;
  value = static_cast<unsigned>(v);
  return true;
}

}  // namespace

void CDataExchange::Fail(VALIDATIONTEXT nText, const std::vector<std::string>& args) {
  m_bFailed = true;
  m_host.ReportValidationFailure(m_host.ValidationText(nText, args), m_idLastControl);
}

// Once one exchange has failed the rest are skipped, as a failed exchange ends the round.
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value) {
  if (pDX->m_bFailed) return;
  pDX->m_idLastControl = nIDC;
  if (!pDX->m_bSaveAndValidate) {
    pDX->m_host.SetDlgItemText(nIDC, std::to_string(value));
    return;
  }
  unsigned parsed = 0;
  if (!ParseUnsigned(pDX->m_host.GetDlgItemText(nIDC), parsed)) {
    pDX->Fail(VALIDATION_NOT_UNSIGNED);
    return;
  }
  value = parsed;
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
  if (pDX->m_bFailed) return;
  pDX->m_idLastControl = nIDC;
  if (pDX->m_bSaveAndValidate)
    value = pDX->m_host.GetDlgItemText(nIDC);
  else
    pDX->m_host.SetDlgItemText(nIDC, value);
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal) {
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
  if (value < minVal || value > maxVal) pDX->Fail(VALIDATION_RANGE, {std::to_string(minVal), std::to_string(maxVal)});
}

// The edit control is limited while the dialog shows the text; on the way back a text
// that still exceeds the limit is refused.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars) {
  if (pDX->m_bFailed) return;
  if (!pDX->m_bSaveAndValidate) {
    pDX->m_host.SetLimitText(pDX->m_idLastControl, nChars);
    return;
  }
  // Characters, not bytes: the text is UTF-8.
  int count = 0;
  for (unsigned char c : value)
    if ((c & 0xC0) != 0x80) ++count;
  if (count > nChars) pDX->Fail(VALIDATION_MAX_CHARS, {std::to_string(nChars)});
}

bool CDialog::UpdateData(CDialogHost& host, bool bSaveAndValidate) {
  CDataExchange dx(host, bSaveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_bFailed;
}
