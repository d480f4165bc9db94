/*
 * Routes commands and their state queries through a chain of targets, and keeps the window's bars
 * and caption. Both kinds of request walk the same list and stop at the first target that returns
 * true; the frame is itself one stop, answering for printing and the bar toggles. The caption is
 * rebuilt from the document and remembered, so idle calls touch the window only on a change.
 * Closing and dropped files are passed to the application, which guards unsaved changes.
 */
#include "app/main_frame.h"

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "platform/print_service.h"
#include "resources/ids.h"
#include "resources/string_table.h"

CMainFrame::CMainFrame(CKestruneApp& app, CFrameWindow& wnd) : m_app(app), m_wnd(wnd) {}

int CMainFrame::OnCreate() {
  // The && chain stops at the first bar that fails: later ones are not created, while earlier ones
  // stay recorded in m_bars.
  const bool bCreated =
      CreateBar(AFX_IDW_TOOLBAR, m_wnd.CreateToolBar(AFX_IDW_TOOLBAR, IDR_TOOLBAR_STANDARD)) &&
      CreateBar(AFX_IDW_TOOLBAR, m_wnd.CreateToolBar(AFX_IDW_TOOLBAR, IDR_SYMBOL_PALETTE)) &&
      CreateBar(AFX_IDW_TOOLBAR, m_wnd.CreateToolBar(AFX_IDW_TOOLBAR, IDR_TEXT_FORMAT)) &&
      CreateBar(AFX_IDW_STATUS_BAR,
                m_wnd.CreateStatusBar(AFX_IDW_STATUS_BAR,
                                      {ID_SEPARATOR, ID_INDICATOR_STEPS, ID_INDICATOR_ZOOM, ID_INDICATOR_MACRO,
                                       ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));
  return bCreated ? 0 : -1;
}

bool CMainFrame::CreateBar(UINT nChildId, CControlBar* pBar) {
  if (pBar == nullptr) return false;
  m_bars.push_back({nChildId, pBar});
  return true;
}

CControlBar* CMainFrame::FindControlBar(UINT nChildId) const {
  // Three toolbars share AFX_IDW_TOOLBAR, so a search for it yields the standard one, created
  // first.
  for (const BarRecord& rec : m_bars)
    if (rec.nChildId == nChildId) return rec.pBar;
  return nullptr;
}

void CMainFrame::SetView(CCmdTarget* pView, std::function<void()> fnInitialUpdate) {
  m_pView = pView;
  m_fnInitialUpdate = std::move(fnInitialUpdate);
}

std::vector<CMainFrame::RouteStop> CMainFrame::CommandRoute() const {
  // The route is built anew for each request, so a view, feature or document set later takes part
  // at once. Unset targets stay in the list as null, and callers must skip them.
  std::vector<RouteStop> route{{CMDTARGET_VIEW, m_pView}};
  route.insert(route.end(), m_featureTargets.begin(), m_featureTargets.end());
  route.insert(
      route.end(),
      {{CMDTARGET_DOCUMENT, m_pDocument}, {CMDTARGET_FRAME, const_cast<CMainFrame*>(this)}, {CMDTARGET_APP, &m_app}});
  return route;
}

bool CMainFrame::OnCmdMsg(UINT nID) {
  if (FindCommand(nID) == nullptr) return false;
  for (const RouteStop& stop : CommandRoute())
    if (stop.pTarget != nullptr && stop.pTarget->OnCommand(nID)) return true;
  return false;
}

void CMainFrame::UpdateCmdUI(CCmdUI* pCmdUI) {
  for (const RouteStop& stop : CommandRoute())
    if (stop.pTarget != nullptr && stop.pTarget->OnUpdateCommandUI(pCmdUI)) return;
  pCmdUI->Enable(false);
}

CMDTARGET CMainFrame::FindAnsweringTarget(UINT nID) const {
  for (const RouteStop& stop : CommandRoute()) {
    // Each stop gets a fresh state, so nothing an earlier target wrote carries over, and the
    // caller's own UI is not touched.
    CCmdUI state(nID);
    if (stop.pTarget != nullptr && stop.pTarget->OnUpdateCommandUI(&state)) return stop.nKind;
  }
  return CMDTARGET_NONE;
}

bool CMainFrame::IsPrintCommand(UINT nID) {
  return nID == ID_FILE_PRINT_SETUP || nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_PREVIEW;
}

bool CMainFrame::OnCommand(UINT nID) {
  if (IsPrintCommand(nID)) {
    // Returning false lets the route go on to the application; if that declines too, UpdateCmdUI
    // disables the item.
    if (m_pPrinting == nullptr) return false;
    if (nID == ID_FILE_PRINT_SETUP) m_pPrinting->PrintSetup();
    if (nID == ID_FILE_PRINT) m_pPrinting->Print();
    if (nID == ID_FILE_PRINT_PREVIEW) m_pPrinting->PrintPreview();
    return true;
  }
  if (nID != ID_VIEW_TOOLBAR && nID != ID_VIEW_STATUS_BAR) return false;
  // The command's number doubles as the child id, so a toggle works only for a bar created under
  // that same number.
  CControlBar* pBar = FindControlBar(nID);
  if (pBar == nullptr) return false;
  pBar->ShowWindow(!pBar->IsVisible());
  return true;
}

bool CMainFrame::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  if (IsPrintCommand(pCmdUI->m_nID)) {
    if (m_pPrinting == nullptr) return false;
    pCmdUI->Enable(true);
    return true;
  }
  if (pCmdUI->m_nID != ID_VIEW_TOOLBAR && pCmdUI->m_nID != ID_VIEW_STATUS_BAR) return false;
  CControlBar* pBar = FindControlBar(pCmdUI->m_nID);
  if (pBar == nullptr) return false;
  pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
  return true;
}

void CMainFrame::InitialUpdateFrame() {
  OnUpdateFrameTitle();
  if (m_fnInitialUpdate) m_fnInitialUpdate();
}

// The document's title carries a mark while it has unsaved changes, and the caption
// says when the drawing is a macro.
std::string CMainFrame::GetTitleText() const {
  std::string caption = GetResourceStringField(IDR_MAINFRAME, 0);
  if (m_pDocument == nullptr) return caption;
  caption += " - " + m_pDocument->GetTitle();
  // A modified macro titled adder ends up as "Kestrune - adder* [macro]": the mark belongs to the
  // title and comes before the mode.
  if (m_pDocument->IsModified()) caption += "*";
  if (m_pDocument->IsMacroMode()) caption += " [macro]";
  return caption;
}

void CMainFrame::OnIdleUpdate() {
  const std::string caption = GetTitleText();
  if (caption == m_strShownCaption) return;
  m_strShownCaption = caption;
  m_wnd.SetWindowText(caption);
}

void CMainFrame::ShowStatusMessage(const std::string& text) { m_wnd.ShowStatusMessage(text); }

void CMainFrame::OnUpdateFrameTitle() {
  // Unlike the idle update this writes the caption even when it is unchanged; storing it keeps the
  // next idle call from writing it again.
  m_strShownCaption = GetTitleText();
  m_wnd.SetWindowText(m_strShownCaption);
}

void CMainFrame::OnClose() {
  // False means the prompt was cancelled or the save did not take place; the window then stays
  // open.
  if (!m_app.SaveModified()) return;
  m_wnd.DestroyWindow();
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
  if (!paths.empty()) m_app.OpenDocumentFile(paths.front());
}
