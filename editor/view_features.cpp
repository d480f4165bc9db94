/*
 * Builds the command targets over one shared view and window, then passes on to some of them the
 * shell services and news of a changed document. The two free functions offer a command to the
 * view first and walk Targets() only if the view declines.
 */
#include "editor/view_features.h"

#include "editor/kestrune_view.h"

CViewFeatures::CViewFeatures(CKestruneView& view, CViewport& viewport, CWnd* pWnd, CKestruneDoc* pDoc,
                             CDialogHost* pDialogs)
    : m_zoom(view, viewport, pWnd, pDoc),
      m_clipboard(view, pWnd),
      m_undo(view, pWnd),
      m_textFormat(view, pWnd),
      m_macros(view, pWnd, pDialogs),
      m_simulator(view, pWnd, pDialogs),
      m_probes(view, pWnd) {}

void CViewFeatures::SetShellServices(CShellServices* pShell) {
  m_clipboard.SetShellServices(pShell);
  m_macros.SetShellServices(pShell);
}

// The pointers lead to members of this object, so the list must not outlive it.
std::vector<std::pair<CMDTARGET, CCmdTarget*>> CViewFeatures::Targets() {
  return {{CMDTARGET_ZOOM, &m_zoom},    {CMDTARGET_CLIPBOARD, &m_clipboard},
          {CMDTARGET_UNDO, &m_undo},    {CMDTARGET_TEXT_FORMAT, &m_textFormat},
          {CMDTARGET_MACRO, &m_macros}, {CMDTARGET_SIMULATOR, &m_simulator},
          {CMDTARGET_PROBE, &m_probes}};
}

void CViewFeatures::OnDocumentChanged() {
  m_macros.OnDocumentChanged();
  m_textFormat.OnDocumentChanged();
  m_simulator.OnDocumentChanged();
}

// The first taker ends the search, so an ID two targets accept reaches only the earlier one; false
// means nobody took it.
bool SendViewCommand(CKestruneView& view, UINT nID) {
  if (view.OnCommand(nID)) return true;
  for (const auto& [nKind, pTarget] : view.Features().Targets())
    if (pTarget->OnCommand(nID)) return true;
  return false;
}

bool UpdateViewCommandUI(CKestruneView& view, CCmdUI* pCmdUI) {
  if (view.OnUpdateCommandUI(pCmdUI)) return true;
  for (const auto& [nKind, pTarget] : view.Features().Targets())
    if (pTarget->OnUpdateCommandUI(pCmdUI)) return true;
  return false;
}
