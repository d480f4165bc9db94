#include "editor/clipboard_picture.h"

#include <algorithm>

#include "editor/canvas_extent.h"
#include "editor/link_router.h"
#include "model/data_model.h"

namespace {

void Widen(RECT& rc, const RECT& rcMore) {
  if (IsRectEmpty(rcMore)) return;
  if (IsRectEmpty(rc)) {
    rc = rcMore;
    return;
  }
  rc = RECT{std::min(rc.left, rcMore.left), std::min(rc.top, rcMore.top), std::max(rc.right, rcMore.right),
            std::max(rc.bottom, rcMore.bottom)};
}

}  // namespace

RECT ClipboardPictureFrame(const CDataModel& copy) {
  RECT rcInk = DrawingExtent(&copy);
  // The links are routed as the picture's paint routes them: in list order, each paint
  // with its own lanes.
  CLinkLanes lanes;
  for (const auto& pLink : copy.GetLinks()) {
    POINT route[6];
    RouteLink(lanes, pLink->m_pSource->m_ptPos, pLink->m_pTarget->m_ptPos, route);
    for (const POINT& pt : route) Widen(rcInk, RECT{pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2});
  }
  if (IsRectEmpty(rcInk)) return rcInk;
  InflateRect(&rcInk, CLIPBOARD_PICTURE_MARGIN, CLIPBOARD_PICTURE_MARGIN);
  return rcInk;
}
