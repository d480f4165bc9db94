#include "editor/macro_commands.h"

#include <string>

#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "model/data_model.h"
#include "platform/dialog.h"
#include "platform/document.h"
#include "resources/ids.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"
#include "symbols/dlg_macro_name.h"
#include "symbols/macro_symbol.h"

namespace {

std::string TooManyPinsMessage(int nInputs, int nOutputs) {
  return FormatResourceString(IDS_MACRO_TOO_MANY_PINS, {std::to_string(CKestruneDoc::kMaxMacroPins),
                                                        std::to_string(nInputs), std::to_string(nOutputs)});
}

}  // namespace

CMacroCommands::CMacroCommands(CKestruneView& view, CWnd* pWnd, CDialogHost* pDialogs)
    : m_view(view), m_pWnd(pWnd), m_pDialogs(pDialogs) {}

bool CMacroCommands::OnCommand(UINT nID) {
  switch (nID) {
    case ID_CREATE_MACRO: OnCreateMacro(); break;
    case ID_TOOL_MACRO: OnOpenMacroSymbol(); break;
    default: return false;
  }
  m_view.SettleAfterCommand();
  return true;
}

// In macro mode the command stays enabled, whatever the drawing holds, so that macro
// mode can always be left.
bool CMacroCommands::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  switch (pCmdUI->m_nID) {
    case ID_CREATE_MACRO: {
      const CDataModel* pModel = m_view.GetModel();
      const CKestruneDoc* pDoc = m_view.GetDocument();
      const bool bMacroMode = pDoc != nullptr && pDoc->IsMacroMode();
      pCmdUI->Enable(bMacroMode || (pModel != nullptr && !pModel->GetSymbols().empty()));
      pCmdUI->SetCheck(bMacroMode ? 1 : 0);
      return true;
    }
    case ID_TOOL_MACRO: pCmdUI->Enable(true); return true;
    default: return false;
  }
}

void CMacroCommands::OpenMacroViewer(CMacroSymbol& macro) {
  if (m_pViewerWindow != nullptr) m_pViewerWindow->OpenMacroViewer(macro);
}

void CMacroCommands::OnDocumentChanged() {
  if (const CKestruneDoc* pDoc = m_view.GetDocument()) {
    m_strMacroName = pDoc->MacroName();
    m_strMacroDescription = pDoc->MacroDescription();
  }
}

// Both ways move contactors, so both mark the document changed and repaint.
void CMacroCommands::OnCreateMacro() {
  const CDataModel* pModel = m_view.GetModel();
  CKestruneDoc* pDoc = m_view.GetDocument();
  const bool bMacroMode = pDoc != nullptr && pDoc->IsMacroMode();
  if (!bMacroMode && (pModel == nullptr || pModel->GetSymbols().empty())) {
    m_view.Refuse(kNothingToMakeMacro);  // the command is disabled then
    return;
  }
  // A drag must not go on with contactors that are about to move.
  m_view.GetTool().Cancel();
  if (bMacroMode) {
    pDoc->LeaveMacroMode();
    m_view.SetModified();
    m_pWnd->Invalidate(true);
    return;
  }
  if (m_pDialogs == nullptr) {
    m_view.Refuse(kNoDialogsHere);
    return;
  }
  // Refused before the dialog: the name would be typed in vain.
  int nInputs = 0, nOutputs = 0;
  pDoc->CountMacroPins(nInputs, nOutputs);
  if (nInputs > CKestruneDoc::kMaxMacroPins || nOutputs > CKestruneDoc::kMaxMacroPins) {
    m_pDialogs->MessageBox(TooManyPinsMessage(nInputs, nOutputs));
    return;
  }
  if (pDoc->DrawingNestsTooDeepForMacro()) {
    m_pDialogs->MessageBox(kMacroNestedTooDeep.c_str());
    return;
  }
  CDlgMacroName dlg;
  dlg.m_strName = m_strMacroName;
  dlg.m_strDescription = m_strMacroDescription;
  if (dlg.DoModal(*m_pDialogs) != IDOK) return;
  if (!pDoc->CreateMacroFromDrawing(dlg.m_strName, dlg.m_strDescription)) {
    m_view.Refuse(kMacroNotMade);
    return;
  }
  m_strMacroName = dlg.m_strName;
  m_strMacroDescription = dlg.m_strDescription;
  m_view.SetModified();
  m_pWnd->Invalidate(true);
}

void CMacroCommands::OnOpenMacroSymbol() {
  if (m_pShell == nullptr) {
    m_view.Refuse(kNoDialogsHere);
    return;
  }
  // Only macro files are listed: no filter list, the pattern alone.
  const std::optional<std::string> path = m_pShell->GetOpenFileName({CFileFilter{"", kMacroFilePattern}});
  if (!path) return;
  bool bDamaged = false;
  std::unique_ptr<CMacroSymbol> pMacro = m_view.GetDocument()->LoadMacroFile(*path, &bDamaged);
  // A damaged file has been reported; the tool stays as it was.
  if (bDamaged) return;
  m_view.CarryMacroSymbol(std::move(pMacro));
}
