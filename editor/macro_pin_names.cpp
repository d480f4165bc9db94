/*
 * Shows the names of a macro's pins in two ways: as a tool tip over a placed macro's contact dots,
 * and as text painted beside the contactors the pins belong to. Both ask the macro for the name by
 * contact. The tool tip turns the window point into a drawing point first, because dots are
 * compared in drawing units.
 */
#include "editor/macro_pin_names.h"

#include "editor/kestrune_view.h"
#include "model/data_model.h"
#include "platform/dc.h"
#include "symbols/macro_symbol.h"

namespace {

// A contact's dot reaches this far from its point, as the dot is drawn.
constexpr int kDotReach = 5;
// The names beside the contactors: small, dark, clear of the contactor's picture.
constexpr int kNameGap = 12;
constexpr int kNameWidth = 200;
constexpr int kNameHeight = 14;

bool OnDot(const CLogicContact& contact, POINT pt) {
  // Both borders count: a contact at x = 100 is hit from 95 to 105.
  return pt.x >= contact.m_ptPos.x - kDotReach && pt.x <= contact.m_ptPos.x + kDotReach &&
         pt.y >= contact.m_ptPos.y - kDotReach && pt.y <= contact.m_ptPos.y + kDotReach;
}

LOGFONT PinNameFont() {
  LOGFONT lf;
  lf.lfHeight = 12;
  lf.lfWeight = 400;
  lf.lfCharSet = 0;  // ANSI
  lf.lfFaceName = "calibri";
  return lf;
}

}  // namespace

// The first dot hit in circuit order decides, even if its pin's name is empty.
std::string MacroPinNameAt(const CDataModel& circuit, POINT ptDrawing) {
  for (const auto& pSymbol : circuit.GetSymbols()) {
    const auto* pMacro = dynamic_cast<const CMacroSymbol*>(pSymbol.get());
    if (pMacro == nullptr) continue;
    for (const ContactList* pList : {&pMacro->Inputs(), &pMacro->Outputs()})
      for (const auto& pContact : *pList)
        if (OnDot(*pContact, ptDrawing)) return pMacro->PinName(pContact.get());
  }
  return {};
}

void PaintMacroPinNames(CDC* pDC, const CMacroSymbol& macro) {
  bool bFontSet = false;
  CDCStateGuard guard(pDC);
  for (const ContactList* pList : {&macro.Inputs(), &macro.Outputs()}) {
    const bool bInput = pList == &macro.Inputs();
    for (const auto& pContact : *pList) {
      const std::string strName = macro.PinName(pContact.get());
      const CLogicSymbol* pContactor = macro.PinContactor(pContact.get());
      if (strName.empty() || pContactor == nullptr) continue;
      // Set up at the first name painted, so a macro with no names to show selects no font.
      if (!bFontSet) {
        pDC->SelectFont(PinNameFont());
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        bFontSet = true;
      }
      const POINT pt = pContactor->Pos();
      // Inputs are named to the right, outputs to the left, both above the centre. For a contactor
      // at (100, 100) an input's box is (112, 84, 312, 98) and an output's (-112, 84, 88, 98);
      // right alignment keeps the output's name next to the contactor.
      RECT rc = bInput ? RECT{pt.x + kNameGap, pt.y - kNameHeight - 2, pt.x + kNameGap + kNameWidth, pt.y - 2}
                       : RECT{pt.x - kNameGap - kNameWidth, pt.y - kNameHeight - 2, pt.x - kNameGap, pt.y - 2};
      pDC->DrawText(strName, rc, bInput ? DT_LEFT : DT_RIGHT);
    }
  }
}

std::string CKestruneView::OnToolTip(POINT point) {
  const CDataModel* pCircuit = GetModel();
  return pCircuit != nullptr ? MacroPinNameAt(*pCircuit, GetViewport().ToDrawing(point)) : std::string();
}
