// The palette's tool commands: each makes its tool the active one, and the symbol, text
// and macro tools give the view the prototype they carry.
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "editor/tool_delete_link.h"
#include "editor/tool_delete_symbol.h"
#include "editor/tool_link.h"
#include "editor/tool_place.h"
#include "editor/tool_probe.h"
#include "editor/tool_select.h"
#include "editor/tool_text.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"

std::unique_ptr<CLogicSymbol> CKestruneView::CopySymbol(const CLogicSymbol& symbol) {
  if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(&symbol)) return CMacroSymbol::DuplicateMacro(*pMacro);
  return std::unique_ptr<CLogicSymbol>(symbol.Clone());
}

// ---------------------------------------------------------------------------
// Tool commands

void CKestruneView::OnToolSelect() {
  LeaveCurrentOperation();
  DiscardCarried();
  m_nToolKind = 0;
  UseTool(std::make_unique<CSelectTool>(Host()));
}

void CKestruneView::OnToolDeleteSymbol() {
  LeaveCurrentOperation();
  UseTool(std::make_unique<CDeleteSymbolTool>(Host()));
  m_nToolKind = 0;
  DiscardCarried();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnToolDeleteLink() {
  LeaveCurrentOperation();
  UseTool(std::make_unique<CDeleteLinkTool>(Host()));
  m_nToolKind = 0;
  DiscardCarried();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnToolLink() {
  LeaveCurrentOperation();
  UseTool(std::make_unique<CLinkTool>(Host()));  // no link in progress
  m_nToolKind = 0;
  DiscardCarried();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnToolProbe() {
  if (m_pTiming == nullptr) return;  // the command is off without a diagram
  LeaveCurrentOperation();
  UseTool(std::make_unique<CProbeTool>(Host(), *m_pTiming));
  m_nToolKind = 0;
  DiscardCarried();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnToolSymbol(int nKind) {
  std::unique_ptr<CLogicSymbol> pPrototype = CreateSymbolPrototype(nKind);
  if (!pPrototype) return;  // not a kind the palette makes
  LeaveCurrentOperation();
  DiscardCarried();
  UseTool(std::make_unique<CPlaceTool>(Host()));
  m_nToolKind = nKind;
  // It starts outside the canvas and shows once the mouse moves over it.
  m_pCarried = std::move(pPrototype);
}

void CKestruneView::OnToolText() {
  LeaveCurrentOperation();
  if (m_pDialogs == nullptr) {
    Refuse(kNoDialogsHere);
    return;
  }
  // The tool in use stays whole (its prototype, its button) until a text is given: a
  // cancelled dialog, or one confirmed without any text, changes nothing.
  bool bEmpty = false;
  std::unique_ptr<CLogicText> pLabel = CTextTool::AskForLabel(*m_pDialogs, *m_pWnd, *this, &bEmpty);
  if (bEmpty) Refuse(kEmptyText);
  if (!pLabel) return;
  DiscardCarried();
  UseTool(std::make_unique<CTextTool>(Host()));
  m_nToolKind = KIND_TEXT;
  m_pCarried = std::move(pLabel);
}

void CKestruneView::CarryMacroSymbol(std::unique_ptr<CMacroSymbol> pMacro) {
  LeaveCurrentOperation();
  DiscardCarried();
  UseTool(std::make_unique<CPlaceTool>(Host()));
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
