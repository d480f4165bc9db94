// Wiring: a click on an output starts a link, a click on a free input completes it.
#include "editor/tool_link.h"

#include <algorithm>

#include "document/undo_history.h"
#include "editor/circuit_painter.h"
#include "editor/contact_pick.h"
#include "editor/refusal_messages.h"
#include "editor/tool_host.h"
#include "model/data_model.h"
#include "resources/ids.h"

namespace {

bool ContactIn(const ContactList& list, const CLogicContact* pContact) {
  return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.get() == pContact; });
}

}  // namespace

void CLinkTool::OnMouseMove(UINT /*nFlags*/, POINT point) {
  CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return;
  if (m_nMode == MODE_LINK_FROM) {
    // The cursor jumps onto an output within reach, so the next click cannot miss it.
    if (CLogicContact* pContact = PickOutputContact(*pModel, m_host, LINK_MAGNET_RADIUS, point))
      PullCursorTo(pContact->m_ptPos);
  } else {
    m_pLinkTo = PickInputContact(*pModel, m_host, LINK_MAGNET_RADIUS, TRUE, point);
    if (m_pLinkTo != nullptr) PullCursorTo(m_pLinkTo->m_ptPos);
  }
}

// A cursor already on the contact is left alone: moving it would only report another
// mouse move onto the same point.
void CLinkTool::PullCursorTo(POINT point) {
  if (m_host.GetCursorPoint() != point) m_host.MoveCursorTo(point);
}

void CLinkTool::OnLButtonDown(UINT /*nFlags*/, POINT point) {
  if (m_nMode == MODE_LINK_FROM)
    OnLinkFromButtonDown(point);
  else
    OnLinkToButtonDown(point);
}

void CLinkTool::OnLinkFromButtonDown(POINT point) {
  CDataModel* pModel = m_host.GetModel();
  CLogicContact* pContact = pModel != nullptr ? PickOutputContact(*pModel, m_host, LINK_START_RADIUS, point) : nullptr;
  if (pContact == nullptr) {
    m_host.Refuse(kNoOutputHere);
    return;
  }
  m_pLinkFrom = pContact;
  m_nMode = MODE_LINK_TO;
}

void CLinkTool::OnLinkToButtonDown(POINT point) {
  CDataModel* pModel = m_host.GetModel();
  // An input fed already is never offered: it would take a second value.
  CLogicContact* pContact =
      pModel != nullptr ? PickInputContact(*pModel, m_host, LINK_END_RADIUS, TRUE, point) : nullptr;
  if (pContact == nullptr || m_pLinkFrom == nullptr) {
    // An input within reach that is fed already is told apart from no input at all.
    const bool bFed = pModel != nullptr && PickInputContact(*pModel, m_host, LINK_END_RADIUS, FALSE, point) != nullptr;
    m_host.Refuse(m_pLinkFrom == nullptr ? kNoOutputHere : bFed ? kInputAlreadyLinked : kNoFreeInputHere);
    return;
  }
  CompleteLink(pContact);
}

void CLinkTool::CompleteLink(CLogicContact* pInput) {
  {
    CUndoStep step(m_host.GetUndoHistory(), UNDO_LINK);
    m_host.GetModel()->AddLink(m_pLinkFrom, pInput);
  }
  m_nMode = MODE_LINK_FROM;
  m_pLinkFrom = nullptr;
  m_pLinkTo = nullptr;
  m_host.SetModified();
}

bool CLinkTool::OnSetCursor() {
  m_host.ShowCursor(m_nMode == MODE_LINK_FROM ? IDC_CURSOR_LINK_FROM : IDC_CURSOR_LINK_TO);
  return true;
}

bool CLinkTool::PaintOverlay(CCircuitPainter& painter, POINT ptCursor) {
  if (m_nMode != MODE_LINK_TO) return false;
  // A locked input sounds on every repaint, so the beep lasts as long as the lock.
  if (m_pLinkTo != nullptr) m_host.Beep();
  if (m_pLinkFrom != nullptr) painter.PaintLink(m_pLinkFrom->m_nValue, FALSE, m_pLinkFrom->m_ptPos, ptCursor);
  return true;
}

void CLinkTool::Cancel() {
  m_pLinkFrom = nullptr;
  m_pLinkTo = nullptr;
  m_nMode = MODE_LINK_FROM;
}

void CLinkTool::OnSymbolRemoving(const CLogicSymbol* pSymbol) {
  if (m_pLinkFrom != nullptr && (pSymbol == nullptr || ContactIn(pSymbol->Outputs(), m_pLinkFrom))) Cancel();
  if (m_pLinkTo != nullptr && (pSymbol == nullptr || ContactIn(pSymbol->Inputs(), m_pLinkTo))) m_pLinkTo = nullptr;
}
