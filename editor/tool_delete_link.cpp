// Deleting the link of an input.
#include "editor/tool_delete_link.h"

#include "document/undo_history.h"
#include "editor/contact_pick.h"
#include "editor/refusal_messages.h"
#include "editor/tool_host.h"
#include "model/data_model.h"
#include "resources/ids.h"

void CDeleteLinkTool::OnLButtonDown(UINT /*nFlags*/, POINT point) {
  CDataModel* pModel = m_host.GetModel();
  CLogicContact* pContact =
      pModel != nullptr ? PickInputContact(*pModel, m_host, LINK_DELETE_RADIUS, FALSE, point) : nullptr;
  if (pContact == nullptr) {
    m_host.Refuse(kNoInputHere);
    return;
  }
  DeleteLinkOf(pContact);
}

void CDeleteLinkTool::DeleteLinkOf(CLogicContact* pInput) {
  // Counted as a change even when the input had no link.
  m_host.SetModified();
  CUndoStep step(m_host.GetUndoHistory(), UNDO_DELETE_LINK);
  m_host.GetModel()->DeleteLinksOf(pInput);
}

bool CDeleteLinkTool::OnSetCursor() {
  m_host.ShowCursor(IDC_CURSOR_DELETE);
  return true;
}
