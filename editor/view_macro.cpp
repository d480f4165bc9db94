// The macro commands: making a macro of the drawing (and leaving macro mode), and taking
// a macro file as the prototype of the macro tool.
#include <string>

#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "model/data_model.h"
#include "platform/dialog.h"
#include "platform/document.h"
#include "symbols/dlg_macro_name.h"
#include "symbols/macro_symbol.h"

namespace {

std::string TooManyPinsMessage(int nInputs, int nOutputs) {
  const std::string max = std::to_string(CKestruneDoc::kMaxMacroPins);
  return "Un símbolo MACRO admite como máximo " + max + " entradas y " + max + " salidas. Este circuito tiene " +
         std::to_string(nInputs) + " contactores con la entrada libre y " + std::to_string(nOutputs) +
         " con la salida libre.";
}

}  // namespace

// In macro mode the command stays enabled, whatever the drawing holds, so that macro
// mode can always be left.
void CKestruneView::OnUpdateCreateMacro(CCmdUI* pCmdUI) {
  const CDataModel* pModel = GetModel();
  const bool bMacroMode = m_pDoc != nullptr && m_pDoc->m_bMacroMode;
  pCmdUI->Enable(bMacroMode || (pModel != nullptr && !pModel->GetSymbols().empty()));
  pCmdUI->SetCheck(bMacroMode ? 1 : 0);
}

// Both ways move contactors, so both mark the document changed and repaint.
void CKestruneView::OnCreateMacro() {
  const CDataModel* pModel = GetModel();
  const bool bMacroMode = m_pDoc != nullptr && m_pDoc->m_bMacroMode;
  if (!bMacroMode && (pModel == nullptr || pModel->GetSymbols().empty())) {
    Refuse(kNothingToMakeMacro);  // the command is disabled then
    return;
  }
  // A drag must not go on with contactors that are about to move.
  LeaveCurrentOperation();
  if (bMacroMode) {
    m_pDoc->LeaveMacroMode();
    SetModified();
    m_pWnd->Invalidate(true);
    return;
  }
  if (m_pDialogs == nullptr) {
    Refuse(kNoDialogsHere);
    return;
  }
  // Refused before the dialog: the name would be typed in vain.
  int nInputs = 0, nOutputs = 0;
  m_pDoc->CountMacroPins(nInputs, nOutputs);
  if (nInputs > CKestruneDoc::kMaxMacroPins || nOutputs > CKestruneDoc::kMaxMacroPins) {
    m_pDialogs->MessageBox(TooManyPinsMessage(nInputs, nOutputs));
    return;
  }
  if (m_pDoc->DrawingNestsTooDeepForMacro()) {
    m_pDialogs->MessageBox(kMacroNestedTooDeep);
    return;
  }
  CDlgMacroName dlg;
  dlg.m_strName = m_strMacroName;
  dlg.m_strDescription = m_strMacroDescription;
  if (dlg.DoModal(*m_pDialogs) != IDOK) return;
  if (!m_pDoc->CreateMacroFromDrawing(dlg.m_strName, dlg.m_strDescription)) {
    Refuse(kMacroNotMade);
    return;
  }
  m_strMacroName = dlg.m_strName;
  m_strMacroDescription = dlg.m_strDescription;
  SetModified();
  m_pWnd->Invalidate(true);
}

void CKestruneView::OnOpenMacroSymbol() {
  if (m_pShell == nullptr) {
    Refuse(kNoDialogsHere);
    return;
  }
  // Only macro files are listed: no filter list, the pattern alone.
  const std::optional<std::string> path = m_pShell->GetOpenFileName({CFileFilter{"", kMacroFilePattern}});
  if (!path) return;
  bool bDamaged = false;
  std::unique_ptr<CMacroSymbol> pMacro = m_pDoc->LoadMacroFile(*path, &bDamaged);
  // A damaged file has been reported; the tool stays as it was.
  if (bDamaged) return;
  CarryMacroSymbol(std::move(pMacro));
}
