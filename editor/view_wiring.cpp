// Wiring: a click on an output starts a link, a click on a free input completes it; the
// link deletion tool removes the link that feeds an input.
#include "editor/kestrune_view.h"
#include "model/data_model.h"

void CKestruneView::OnLinkFromMouseMove(POINT point) {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  // The cursor jumps onto an output within reach, so the next click cannot miss it.
  if (CLogicContact* pContact = pModel->FindOutputContact(LINK_MAGNET_RADIUS, point.x, point.y))
    PullCursorTo(pContact->m_ptPos);
}

// A cursor already on the contact is left alone: moving it would only report another
// mouse move onto the same point.
void CKestruneView::PullCursorTo(POINT point) {
  if (m_pWnd->GetCursorPos() != point) m_pWnd->SetCursorPos(point);
}

void CKestruneView::OnLinkFromButtonDown(POINT point) {
  CDataModel* pModel = GetModel();
  CLogicContact* pContact =
      pModel != nullptr ? pModel->FindOutputContact(LINK_START_RADIUS, point.x, point.y) : nullptr;
  if (pContact == nullptr) {
    m_pWnd->MessageBeep();
    return;
  }
  m_pLinkFrom = pContact;
  m_nMode = MODE_LINK_TO;
}

void CKestruneView::OnLinkToMouseMove(POINT point) {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  m_pLinkTo = pModel->FindInputContact(LINK_MAGNET_RADIUS, TRUE, point.x, point.y);
  if (m_pLinkTo != nullptr) PullCursorTo(m_pLinkTo->m_ptPos);
}

void CKestruneView::OnLinkToButtonDown(POINT point) {
  CDataModel* pModel = GetModel();
  // An input fed already is never offered: it would take a second value.
  CLogicContact* pContact =
      pModel != nullptr ? pModel->FindInputContact(LINK_END_RADIUS, TRUE, point.x, point.y) : nullptr;
  if (pContact == nullptr || m_pLinkFrom == nullptr) {
    m_pWnd->MessageBeep();
    return;
  }
  m_pLinkTo = pContact;
  auto pLink = std::make_unique<CLogicLink>();
  pLink->m_pSource = m_pLinkFrom;
  pLink->m_pTarget = pContact;
  m_pLinkFrom->CountNewLink();
  pContact->CountNewLink();
  pModel->m_links.push_back(std::move(pLink));
  m_nMode = MODE_LINK_FROM;
  m_pLinkFrom = nullptr;
  m_pLinkTo = nullptr;
  SetModified();
}

void CKestruneView::OnDeleteLinkButtonDown(POINT point) {
  CDataModel* pModel = GetModel();
  CLogicContact* pContact =
      pModel != nullptr ? pModel->FindInputContact(LINK_DELETE_RADIUS, FALSE, point.x, point.y) : nullptr;
  if (pContact == nullptr) {
    m_pWnd->MessageBeep();
    return;
  }
  // Counted as a change even when the input had no link.
  SetModified();
  pModel->DeleteLinksOf(pContact);
}
