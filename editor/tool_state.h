// What the active tool holds, asked of whichever tool is active: a tool of another kind
// holds nothing of the kind asked about.
#pragma once

#include "editor/view_tool.h"
#include "platform/geometry.h"

class CLinkTool;
class CLogicContact;
class CLogicSymbol;
class CSelectTool;

// The tool as the selection or the link tool; null when another tool is active.
const CSelectTool* AsSelectTool(const CViewTool& tool);
CSelectTool* AsSelectTool(CViewTool& tool);
const CLinkTool* AsLinkTool(const CViewTool& tool);

// The link tool's: the output where the link being drawn starts, the free input locked
// under the cursor.
const CLogicContact* GetLinkFrom(const CViewTool& tool);
const CLogicContact* GetLinkTo(const CViewTool& tool);
// The selection tool's: the single symbol dragged, the selection dragged, fresh copies
// dragged, a paste carried without a button, and where the drag's reference started.
const CLogicSymbol* GetDragged(const CViewTool& tool);
bool IsGroupDrag(const CViewTool& tool);
bool IsCopying(const CViewTool& tool);
bool IsPasting(const CViewTool& tool);
bool IsDragging(const CViewTool& tool);
POINT GetDragStart(const CViewTool& tool);
