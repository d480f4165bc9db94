// The palette's tool commands: each makes its tool the active one, and the symbol, text
// and macro tools give the view the prototype they carry.
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "editor/tool_delete_link.h"
#include "editor/tool_delete_symbol.h"
#include "editor/tool_link.h"
#include "editor/tool_place.h"
#include "editor/tool_select.h"
#include "editor/tool_text.h"
#include "resources/ids.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_kinds.h"

std::unique_ptr<CLogicSymbol> CopySymbol(const CLogicSymbol& symbol) {
  if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(&symbol)) return CMacroSymbol::DuplicateMacro(*pMacro);
  return std::unique_ptr<CLogicSymbol>(symbol.Clone());
}

// ---------------------------------------------------------------------------
// Tool commands

bool CKestruneView::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  const UINT nID = pCmdUI->m_nID;
  if (const CSymbolKindInfo* pTool = KestruneSymbolKinds().FindPrototypeTool(nID)) {
    pCmdUI->SetCheck(m_nToolKind == pTool->nKind);
    return true;
  }
  const int nMode = m_pTool->GetMode();
  switch (nID) {
    case ID_TOOL_SELECT: pCmdUI->SetCheck(nMode == MODE_SELECT); return true;
    case ID_TOOL_DELETE_SYMBOL: pCmdUI->SetCheck(nMode == MODE_DELETE_SYMBOL); return true;
    case ID_TOOL_DELETE_LINK: pCmdUI->SetCheck(nMode == MODE_DELETE_LINK); return true;
    case ID_TOOL_LINK: pCmdUI->SetCheck(nMode == MODE_LINK_FROM || nMode == MODE_LINK_TO); return true;
    case ID_TOOL_TEXT: pCmdUI->SetCheck(m_nToolKind == KIND_TEXT); return true;
    default: return false;
  }
}

bool CKestruneView::ChooseTool(UINT nID) {
  if (const CSymbolKindInfo* pTool = KestruneSymbolKinds().FindPrototypeTool(nID)) {
    std::unique_ptr<CLogicSymbol> pPrototype = CreateSymbolPrototype(pTool->nKind);
    if (!pPrototype) return true;  // not a kind the palette makes
    m_pTool->Cancel();
    DiscardCarried();
    UseTool(std::make_unique<CPlaceTool>(*this));
    m_nToolKind = pTool->nKind;
    // It starts outside the canvas and shows once the mouse moves over it.
    m_pCarried = std::move(pPrototype);
    return true;
  }
  switch (nID) {
    case ID_TOOL_SELECT:
      m_pTool->Cancel();
      DiscardCarried();
      m_nToolKind = 0;
      UseTool(std::make_unique<CSelectTool>(*this));
      return true;
    case ID_TOOL_DELETE_SYMBOL:
    case ID_TOOL_DELETE_LINK:
    case ID_TOOL_LINK:
      m_pTool->Cancel();
      if (nID == ID_TOOL_DELETE_SYMBOL) UseTool(std::make_unique<CDeleteSymbolTool>(*this));
      if (nID == ID_TOOL_DELETE_LINK) UseTool(std::make_unique<CDeleteLinkTool>(*this));
      if (nID == ID_TOOL_LINK) UseTool(std::make_unique<CLinkTool>(*this));  // no link in progress
      m_nToolKind = 0;
      DiscardCarried();
      m_pWnd->Invalidate(true);
      return true;
    case ID_TOOL_TEXT: {
      m_pTool->Cancel();
      if (m_pDialogs == nullptr) {
        Refuse(kNoDialogsHere);
        return true;
      }
      // The tool in use stays whole (its prototype, its button) until a text is given: a
      // cancelled dialog, or one confirmed without any text, changes nothing.
      bool bEmpty = false;
      std::unique_ptr<CLogicText> pLabel =
          CTextTool::AskForLabel(*m_pDialogs, *m_pWnd, m_features.TextFormat(), &bEmpty);
      if (bEmpty) Refuse(kEmptyText);
      if (!pLabel) return true;
      DiscardCarried();
      UseTool(std::make_unique<CTextTool>(*this));
      m_nToolKind = KIND_TEXT;
      m_pCarried = std::move(pLabel);
      return true;
    }
    default: return false;
  }
}

void CKestruneView::CarryMacroSymbol(std::unique_ptr<CMacroSymbol> pMacro) {
  m_pTool->Cancel();
  DiscardCarried();
  UseTool(std::make_unique<CPlaceTool>(*this));
  m_nToolKind = KIND_MACRO;
  m_pCarried = std::move(pMacro);  // may be none: then clicks place nothing
  SyncCapture();
}

// A drawing saved as a macro file sits inside one more macro, the document's: there it
// holds one level of macros less, so that every save reads back.
bool CKestruneView::DrawingCanHoldMacro(const CMacroSymbol& macro) const {
  if (m_pDoc == nullptr) return true;
  const int nLevels = CMacroSymbol::kMaxMacroNesting - (m_pDoc->WritesMacroFile() ? 1 : 0);
  return MacroNestingDepth(macro) <= nLevels;
}
