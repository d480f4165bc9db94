/*
 * Answers questions about the active tool by casting it to the selection or link tool and
 * forwarding to that tool's getter. A tool of another kind gives null, false or a zero point, so
 * callers need not check the kind first.
 */
#include "editor/tool_state.h"

#include "editor/tool_link.h"
#include "editor/tool_select.h"
#include "model/logic_symbol.h"

const CSelectTool* AsSelectTool(const CViewTool& tool) { return dynamic_cast<const CSelectTool*>(&tool); }

CSelectTool* AsSelectTool(CViewTool& tool) { return dynamic_cast<CSelectTool*>(&tool); }

const CLinkTool* AsLinkTool(const CViewTool& tool) { return dynamic_cast<const CLinkTool*>(&tool); }

const CLogicContact* GetLinkFrom(const CViewTool& tool) {
  const CLinkTool* pLink = AsLinkTool(tool);
  return pLink != nullptr ? pLink->GetLinkFrom() : nullptr;
}

const CLogicContact* GetLinkTo(const CViewTool& tool) {
  const CLinkTool* pLink = AsLinkTool(tool);
  return pLink != nullptr ? pLink->GetLinkTo() : nullptr;
}

// A group drag sets no single symbol, so null here does not mean that nothing is dragged;
// IsDragging covers both.
const CLogicSymbol* GetDragged(const CViewTool& tool) {
  const CSelectTool* pSelect = AsSelectTool(tool);
  return pSelect != nullptr ? pSelect->GetDragged() : nullptr;
}

bool IsGroupDrag(const CViewTool& tool) {
  const CSelectTool* pSelect = AsSelectTool(tool);
  return pSelect != nullptr && pSelect->IsGroupDrag();
}

bool IsCopying(const CViewTool& tool) {
  const CSelectTool* pSelect = AsSelectTool(tool);
  return pSelect != nullptr && pSelect->IsCopying();
}

// StartPaste sets the group and copying flags too, so a carried paste also answers true to
// IsGroupDrag and IsCopying.
bool IsPasting(const CViewTool& tool) {
  const CSelectTool* pSelect = AsSelectTool(tool);
  return pSelect != nullptr && pSelect->IsPasting();
}

bool IsDragging(const CViewTool& tool) {
  const CSelectTool* pSelect = AsSelectTool(tool);
  return pSelect != nullptr && pSelect->IsDragging();
}

// A drop does not clear the start, so the point is meaningful only while IsDragging is true.
POINT GetDragStart(const CViewTool& tool) {
  const CSelectTool* pSelect = AsSelectTool(tool);
  return pSelect != nullptr ? pSelect->GetDragStart() : POINT{};
}
