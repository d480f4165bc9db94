/*
 * Routes the probe command to a new probe tool bound to the current timing diagram, and enables
 * the command only while a diagram is set.
 */
#include "editor/probe_commands.h"

#include <memory>

#include "editor/kestrune_view.h"
#include "editor/tool_probe.h"
#include "resources/ids.h"

CProbeCommands::CProbeCommands(CKestruneView& view, CWnd* pWnd) : m_view(view), m_pWnd(pWnd) {}

bool CProbeCommands::OnCommand(UINT nID) {
  if (nID != ID_TOOL_PROBE) return false;
  OnToolProbe();
  m_view.SettleAfterCommand();
  return true;
}

bool CProbeCommands::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  if (pCmdUI->m_nID != ID_TOOL_PROBE) return false;
  pCmdUI->Enable(m_pTiming != nullptr);
  pCmdUI->SetCheck(m_view.GetTool().GetMode() == MODE_PROBE);
  return true;
}

void CProbeCommands::OnToolProbe() {
  if (m_pTiming == nullptr) return;  // the command is off without a diagram
  m_view.GetTool().Cancel();
  // The diagram is dereferenced here, so the null return must stay ahead of it: disabling the
  // command does not stop a direct call.
  m_view.UseTool(std::make_unique<CProbeTool>(m_view, *m_pTiming));
  m_view.ClearToolKind();
  m_view.DiscardCarried();
  m_pWnd->Invalidate(true);
}
