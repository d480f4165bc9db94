#include "editor/text_format_commands.h"

#include <memory>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "model/data_model.h"
#include "platform/color_dialog.h"
#include "resources/ids.h"
#include "symbols/text_label_ops.h"

namespace {

void FlipFontByte(uint8_t& nFlag) { nFlag = nFlag == 0 ? 1 : 0; }
void FlipFlag(BOOL& bFlag) { bFlag = bFlag == 0 ? TRUE : FALSE; }

// A style button shows the selected labels' shared value (1 marked); when they differ,
// or none is selected, it shows the next label's attribute.
int StyleCheck(int32_t nShared, uint8_t nOwn) { return (nShared != -1 ? nShared == 1 : nOwn == 1) ? 1 : 0; }

}  // namespace

CTextFormatCommands::CTextFormatCommands(CKestruneView& view, CWnd* pWnd) : m_view(view), m_pWnd(pWnd) {
  m_lfText.lfHeight = 18;  // a size in points, not pixels: labels take it as m_nPointSize
  m_lfText.lfWeight = 400;
  m_lfText.lfFaceName = "Arial";
}

bool CTextFormatCommands::OnCommand(UINT nID) {
  if (!IsTextFormatCommand(nID)) return false;
  // A colour dialog ends a drag before it shows: the change is then a step of its own
  // rather than part of the drag's.
  if (nID == ID_TEXT_COLOR || nID == ID_TEXT_BACK_COLOR) m_view.GetTool().Cancel();
  {
    CUndoStep step(m_view.GetUndoHistory(), UNDO_FORMAT);
    RunTextFormatCommand(nID);
  }
  m_view.SettleAfterCommand();
  return true;
}

bool CTextFormatCommands::IsTextFormatCommand(UINT nID) { return nID >= ID_TEXT_GROW && nID <= ID_TEXT_FRAME; }

void CTextFormatCommands::OnDocumentChanged() {
  if (m_pFaceBar != nullptr) m_pFaceBar->ShowFace(GetTextFaceName());
}

void CTextFormatCommands::SyncFaceBox() {
  if (m_pFaceBar == nullptr) return;
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel))
    m_pFaceBar->ShowFace(GetSelectedTextFace(*pModel));
  else
    m_pFaceBar->ShowFace(GetTextFaceName());
}

void CTextFormatCommands::RunTextFormatCommand(UINT nID) {
  switch (nID) {
    case ID_TEXT_GROW: OnTextGrow(); break;
    case ID_TEXT_SHRINK: OnTextShrink(); break;
    case ID_TEXT_SAME_SIZE: OnTextSameSize(); break;
    case ID_TEXT_ALIGN_LEFT: OnTextAlignLeft(); break;
    case ID_TEXT_ALIGN_CENTER: OnTextAlignCenter(); break;
    case ID_TEXT_ALIGN_RIGHT: OnTextAlignRight(); break;
    case ID_TEXT_BOLD: OnTextBold(); break;
    case ID_TEXT_ITALIC: OnTextItalic(); break;
    case ID_TEXT_UNDERLINE: OnTextUnderline(); break;
    case ID_TEXT_STRIKEOUT: OnTextStrikeOut(); break;
    case ID_TEXT_TRANSPARENT: OnTextTransparent(); break;
    case ID_TEXT_FRAME: OnTextFrame(); break;
    case ID_TEXT_COLOR: OnTextColor(); break;
    case ID_TEXT_BACK_COLOR: OnTextBackColor(); break;
    default: break;
  }
}

// All fourteen buttons are always enabled. The style buttons follow the selection; the
// transparency and frame buttons show only the next label's attributes, since a mixed
// selection has no single state to show and the next label's is what the press sets.
bool CTextFormatCommands::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  CDataModel* pModel = m_view.GetModel();
  // The value the selected labels share, as the queries give it; "none selected" without a circuit.
  const auto shared = [pModel](int32_t (*query)(CDataModel&), int32_t nNone) {
    return pModel != nullptr ? query(*pModel) : nNone;
  };
  switch (pCmdUI->m_nID) {
    case ID_TEXT_BOLD: {
      const int32_t nWeight = shared(GetSelectedTextWeight, 0);
      pCmdUI->SetCheck((nWeight != 0 ? nWeight : m_lfText.lfWeight) == 700 ? 1 : 0);
      break;
    }
    case ID_TEXT_ITALIC: pCmdUI->SetCheck(StyleCheck(shared(GetSelectedTextItalic, -1), m_lfText.lfItalic)); break;
    case ID_TEXT_UNDERLINE:
      pCmdUI->SetCheck(StyleCheck(shared(GetSelectedTextUnderline, -1), m_lfText.lfUnderline));
      break;
    case ID_TEXT_STRIKEOUT:
      pCmdUI->SetCheck(StyleCheck(shared(GetSelectedTextStrikeOut, -1), m_lfText.lfStrikeOut));
      break;
    case ID_TEXT_TRANSPARENT: pCmdUI->SetCheck(m_bTextTransparent == 1 ? 1 : 0); break;
    case ID_TEXT_FRAME: pCmdUI->SetCheck(m_bTextFrame == 1 ? 1 : 0); break;
    case ID_TEXT_GROW:
    case ID_TEXT_SHRINK:
    case ID_TEXT_SAME_SIZE:
    case ID_TEXT_ALIGN_LEFT:
    case ID_TEXT_ALIGN_CENTER:
    case ID_TEXT_ALIGN_RIGHT:
    case ID_TEXT_COLOR:
    case ID_TEXT_BACK_COLOR: pCmdUI->SetCheck(0); break;
    default: return false;
  }
  pCmdUI->Enable(true);
  return true;
}

// ---------------------------------------------------------------------------
// Sizes: they change selected labels only; the frame follows the new rectangles.

namespace {

// Runs a font change on the selected labels with a measuring context of the window.
// False when there is nothing to change or no context to measure with.
template <class Change>
bool ChangeSelectedFonts(CDataModel* pModel, CWnd* pWnd, Change change) {
  if (pModel == nullptr || !HasSelectedTexts(*pModel)) return false;
  std::unique_ptr<CDC> pDC = pWnd->GetDC();
  if (!pDC) {
    pWnd->MessageBeep();
    return false;
  }
  change(*pModel, pDC.get());
  return true;
}

}  // namespace

void CTextFormatCommands::OnTextGrow() {
  if (!ChangeSelectedFonts(m_view.GetModel(), m_pWnd, GrowSelectedTexts)) return;
  m_view.SetModified();
  m_view.FrameSelection();
  m_pWnd->Invalidate(true);
}

void CTextFormatCommands::OnTextShrink() {
  if (!ChangeSelectedFonts(m_view.GetModel(), m_pWnd, ShrinkSelectedTexts)) return;
  m_view.SetModified();
  m_view.FrameSelection();
  m_pWnd->Invalidate(true);
}

void CTextFormatCommands::OnTextSameSize() {
  if (!ChangeSelectedFonts(m_view.GetModel(), m_pWnd, MatchSelectedTextSize)) return;
  m_view.SetModified();
  m_view.FrameSelection();
  m_pWnd->Invalidate(true);
}

// ---------------------------------------------------------------------------
// Alignment: the rectangles stay; the periodic repaint shows the change.

void CTextFormatCommands::OnTextAlignLeft() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextAlign(*pModel, 0);
    m_view.SetModified();
  } else {
    m_nTextAlign = 0;
  }
}

void CTextFormatCommands::OnTextAlignCenter() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextAlign(*pModel, 1);
    m_view.SetModified();
  } else {
    m_nTextAlign = 1;
  }
}

void CTextFormatCommands::OnTextAlignRight() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextAlign(*pModel, 2);
    m_view.SetModified();
  } else {
    m_nTextAlign = 2;
  }
}

// ---------------------------------------------------------------------------
// Styles: on only when every selected label is off.

void CTextFormatCommands::OnTextBold() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    if (!ChangeSelectedFonts(pModel, m_pWnd, ToggleSelectedTextBold)) return;
    m_view.SetModified();
    m_view.FrameSelection();
  } else {
    m_lfText.lfWeight = ToggledTextWeight(m_lfText.lfWeight);
  }
}

void CTextFormatCommands::OnTextItalic() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    if (ChangeSelectedFonts(pModel, m_pWnd, ToggleSelectedTextItalic)) m_view.SetModified();
  } else {
    FlipFontByte(m_lfText.lfItalic);
  }
}

void CTextFormatCommands::OnTextUnderline() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    if (ChangeSelectedFonts(pModel, m_pWnd, ToggleSelectedTextUnderline)) m_view.SetModified();
  } else {
    FlipFontByte(m_lfText.lfUnderline);
  }
}

void CTextFormatCommands::OnTextStrikeOut() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    if (ChangeSelectedFonts(pModel, m_pWnd, ToggleSelectedTextStrikeOut)) m_view.SetModified();
  } else {
    FlipFontByte(m_lfText.lfStrikeOut);
  }
}

void CTextFormatCommands::OnTextTransparent() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    ToggleSelectedTextTransparent(*pModel);
    m_view.SetModified();
  } else {
    FlipFlag(m_bTextTransparent);
  }
}

void CTextFormatCommands::OnTextFrame() {
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    ToggleSelectedTextFrame(*pModel);
    m_view.SetModified();
  } else {
    FlipFlag(m_bTextFrame);
  }
}

// ---------------------------------------------------------------------------
// Colours. The dialog starts from the next label's colour, also when labels are
// selected; cancelling changes nothing.

bool CTextFormatCommands::ChooseTextColor(COLORREF crInitial, COLORREF& crChosen) {
  // A modal dialog takes the mouse: nothing may stay half-dragged behind it.
  m_view.GetTool().Cancel();
  if (m_pColorDialogs == nullptr) {
    m_view.Refuse(kNoDialogsHere);
    return false;
  }
  CColorDialog dlg(crInitial, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR);
  if (dlg.DoModal(*m_pColorDialogs) != IDOK) return false;
  crChosen = dlg.GetColor() & 0x00FFFFFF;
  return true;
}

void CTextFormatCommands::OnTextColor() {
  COLORREF cr = 0;
  if (!ChooseTextColor(m_crTextColor, cr)) return;
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextColor(*pModel, cr);
    m_view.SetModified();
  } else {
    m_crTextColor = cr;
  }
}

void CTextFormatCommands::OnTextBackColor() {
  COLORREF cr = 0;
  if (!ChooseTextColor(m_crTextBack, cr)) return;
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextBackColor(*pModel, cr);
    m_view.SetModified();
  } else {
    m_crTextBack = cr;
  }
}

// ---------------------------------------------------------------------------
// Face

// The whole name is kept: faces here may be longer than the 31 characters a Windows face
// name could hold, and a cut name would no longer find its font.
void CTextFormatCommands::ApplyTextFace(const std::string& face) {
  if (face.empty()) return;  // the box shows no entry: there is no face to give
  CUndoStep step(m_view.GetUndoHistory(), UNDO_FORMAT);
  CDataModel* pModel = m_view.GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    const auto apply = [&face](CDataModel& model, CDC* pDC) {
      SetSelectedTextFace(model, face);
      RecalcSelectedTextRects(model, pDC);
    };
    if (!ChangeSelectedFonts(pModel, m_pWnd, apply)) return;
    m_view.SetModified();
    m_view.FrameSelection();
  } else {
    m_lfText.lfFaceName = face;
  }
}
