// The text-format bar's commands: sizes, alignment, styles, transparency, colours, frame
// and face. Each acts on the selected labels when there are any; otherwise it changes
// the view's attributes, which the text tool gives to the next label.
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

bool CKestruneView::OnTextFormatCommand(UINT nID) {
  // A colour dialog ends a drag before it shows: the change is then a step of its own
  // rather than part of the drag's.
  if (nID == ID_TEXT_COLOR || nID == ID_TEXT_BACK_COLOR) LeaveCurrentOperation();
  CUndoStep step(GetUndoHistory(), UNDO_FORMAT);
  return RunTextFormatCommand(nID);
}

bool CKestruneView::RunTextFormatCommand(UINT nID) {
  switch (nID) {
    case ID_TEXT_GROW: OnTextGrow(); return true;
    case ID_TEXT_SHRINK: OnTextShrink(); return true;
    case ID_TEXT_SAME_SIZE: OnTextSameSize(); return true;
    case ID_TEXT_ALIGN_LEFT: OnTextAlignLeft(); return true;
    case ID_TEXT_ALIGN_CENTER: OnTextAlignCenter(); return true;
    case ID_TEXT_ALIGN_RIGHT: OnTextAlignRight(); return true;
    case ID_TEXT_BOLD: OnTextBold(); return true;
    case ID_TEXT_ITALIC: OnTextItalic(); return true;
    case ID_TEXT_UNDERLINE: OnTextUnderline(); return true;
    case ID_TEXT_STRIKEOUT: OnTextStrikeOut(); return true;
    case ID_TEXT_TRANSPARENT: OnTextTransparent(); return true;
    case ID_TEXT_FRAME: OnTextFrame(); return true;
    case ID_TEXT_COLOR: OnTextColor(); return true;
    case ID_TEXT_BACK_COLOR: OnTextBackColor(); return true;
    default: return false;
  }
}

// All fourteen buttons are always enabled. The style buttons follow the selection; the
// transparency and frame buttons show only the next label's attributes, since a mixed
// selection has no single state to show and the next label's is what the press sets.
bool CKestruneView::OnUpdateTextFormatCommandUI(CCmdUI* pCmdUI) {
  CDataModel* pModel = GetModel();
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

void CKestruneView::OnTextGrow() {
  if (!ChangeSelectedFonts(GetModel(), m_pWnd, GrowSelectedTexts)) return;
  SetModified();
  FrameSelection();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnTextShrink() {
  if (!ChangeSelectedFonts(GetModel(), m_pWnd, ShrinkSelectedTexts)) return;
  SetModified();
  FrameSelection();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnTextSameSize() {
  if (!ChangeSelectedFonts(GetModel(), m_pWnd, MatchSelectedTextSize)) return;
  SetModified();
  FrameSelection();
  m_pWnd->Invalidate(true);
}

// ---------------------------------------------------------------------------
// Alignment: the rectangles stay; the periodic repaint shows the change.

void CKestruneView::OnTextAlignLeft() {
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextAlign(*pModel, 0);
    SetModified();
  } else {
    m_nTextAlign = 0;
  }
}

void CKestruneView::OnTextAlignCenter() {
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextAlign(*pModel, 1);
    SetModified();
  } else {
    m_nTextAlign = 1;
  }
}

void CKestruneView::OnTextAlignRight() {
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextAlign(*pModel, 2);
    SetModified();
  } else {
    m_nTextAlign = 2;
  }
}

// ---------------------------------------------------------------------------
// Styles: on only when every selected label is off.

void CKestruneView::OnTextBold() {
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    if (!ChangeSelectedFonts(pModel, m_pWnd, ToggleSelectedTextBold)) return;
    SetModified();
    FrameSelection();
  } else {
    m_lfText.lfWeight = ToggledTextWeight(m_lfText.lfWeight);
  }
}

void CKestruneView::OnTextItalic() {
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    if (ChangeSelectedFonts(pModel, m_pWnd, ToggleSelectedTextItalic)) SetModified();
  } else {
    FlipFontByte(m_lfText.lfItalic);
  }
}

void CKestruneView::OnTextUnderline() {
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    if (ChangeSelectedFonts(pModel, m_pWnd, ToggleSelectedTextUnderline)) SetModified();
  } else {
    FlipFontByte(m_lfText.lfUnderline);
  }
}

void CKestruneView::OnTextStrikeOut() {
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    if (ChangeSelectedFonts(pModel, m_pWnd, ToggleSelectedTextStrikeOut)) SetModified();
  } else {
    FlipFontByte(m_lfText.lfStrikeOut);
  }
}

void CKestruneView::OnTextTransparent() {
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    ToggleSelectedTextTransparent(*pModel);
    SetModified();
  } else {
    FlipFlag(m_bTextTransparent);
  }
}

void CKestruneView::OnTextFrame() {
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    ToggleSelectedTextFrame(*pModel);
    SetModified();
  } else {
    FlipFlag(m_bTextFrame);
  }
}

// ---------------------------------------------------------------------------
// Colours. The dialog starts from the next label's colour, also when labels are
// selected; cancelling changes nothing.

bool CKestruneView::ChooseTextColor(COLORREF crInitial, COLORREF& crChosen) {
  // A modal dialog takes the mouse: nothing may stay half-dragged behind it.
  LeaveCurrentOperation();
  if (m_pColorDialogs == nullptr) {
    Refuse(kNoDialogsHere);
    return false;
  }
  CColorDialog dlg(crInitial, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR);
  if (dlg.DoModal(*m_pColorDialogs) != IDOK) return false;
  crChosen = dlg.GetColor() & 0x00FFFFFF;
  return true;
}

void CKestruneView::OnTextColor() {
  COLORREF cr = 0;
  if (!ChooseTextColor(m_crTextColor, cr)) return;
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextColor(*pModel, cr);
    SetModified();
  } else {
    m_crTextColor = cr;
  }
}

void CKestruneView::OnTextBackColor() {
  COLORREF cr = 0;
  if (!ChooseTextColor(m_crTextBack, cr)) return;
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    SetSelectedTextBackColor(*pModel, cr);
    SetModified();
  } else {
    m_crTextBack = cr;
  }
}

// ---------------------------------------------------------------------------
// Face

// The whole name is kept: faces here may be longer than the 31 characters a Windows face
// name could hold, and a cut name would no longer find its font.
void CKestruneView::ApplyTextFace(const std::string& face) {
  if (face.empty()) return;  // the box shows no entry: there is no face to give
  CUndoStep step(GetUndoHistory(), UNDO_FORMAT);
  CDataModel* pModel = GetModel();
  if (pModel != nullptr && HasSelectedTexts(*pModel)) {
    const auto apply = [&face](CDataModel& model, CDC* pDC) {
      SetSelectedTextFace(model, face);
      RecalcSelectedTextRects(model, pDC);
    };
    if (!ChangeSelectedFonts(pModel, m_pWnd, apply)) return;
    SetModified();
    FrameSelection();
  } else {
    m_lfText.lfFaceName = face;
  }
}
