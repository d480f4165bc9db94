// The text tool's new label.
#include "editor/tool_text.h"

#include "editor/text_format_commands.h"
#include "platform/window.h"
#include "symbols/dlg_input_text.h"
#include "symbols/logic_text.h"

std::unique_ptr<CLogicText> CTextTool::AskForLabel(CDialogHost& dialogs, CWnd& wnd, const CTextFormatCommands& format,
                                                   bool* pbEmpty) {
  // Cleared before the dialog opens, so a cancel leaves it false and the caller can tell it from a
  // blank text.
  if (pbEmpty != nullptr) *pbEmpty = false;
  CDlgInputText dlg;
  dlg.m_strText.clear();
  dlg.m_nAngle = 0;
  if (dlg.DoModal(dialogs) != IDOK) return nullptr;
  // Blanks, tabs and line breaks alone count as empty; " A " passes and keeps its spaces.
  if (dlg.m_strText.find_first_not_of(" \t\r\n") == std::string::npos) {
    if (pbEmpty != nullptr) *pbEmpty = true;
    return nullptr;
  }

  const LOGFONT& lf = format.GetTextFont();
  auto pLabel = std::make_unique<CLogicText>(dlg.m_strText);
  pLabel->m_strFaceName = lf.lfFaceName;
  // The height is taken as the point size as it stands, with no conversion from pixels.
  pLabel->m_nPointSize = static_cast<UINT>(lf.lfHeight);
  pLabel->m_nWidth = lf.lfWidth;
  pLabel->m_nWeight = lf.lfWeight;
  pLabel->m_bItalic = lf.lfItalic;
  pLabel->m_bUnderline = lf.lfUnderline;
  pLabel->m_bStrikeOut = lf.lfStrikeOut;
  pLabel->m_crText = format.GetTextColor();
  pLabel->m_crBack = format.GetTextBackColor();
  pLabel->m_bFrame = format.HasTextFrame() ? TRUE : FALSE;
  pLabel->m_bTransparent = format.IsTextTransparent() ? TRUE : FALSE;
  pLabel->m_nAlign = format.GetTextAlign();
  pLabel->m_crFrame = RGB(0, 0, 0);
  pLabel->m_nAngle = dlg.m_nAngle;
  {
    // Measured last, once the text, font and angle are set; the inner block destroys the context
    // before the label is returned.
    std::unique_ptr<CDC> pDC = wnd.GetDC();
    pLabel->CalcTextRect(pDC.get());
  }
  return pLabel;
}
