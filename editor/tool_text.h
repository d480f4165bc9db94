// The text tool: asks for a text, then carries a new label made with the view's text
// attributes, and places copies of it as the placing tool does (labels are never refused).
//
// Mode: MODE_PLACE.
#pragma once

#include <memory>

#include "editor/tool_place.h"

class CDialogHost;
class CKestruneView;
class CLogicText;
class CWnd;

class CTextTool : public CPlaceTool {
 public:
  using CPlaceTool::CPlaceTool;

  // Asks for the text and the angle; on OK, the new label at (100, 100) with the view's
  // attributes, its rectangle measured on a context of the window. Null when cancelled,
  // and when confirmed without a visible character (*pbEmpty then tells so): such a
  // label would be an invisible sliver.
  static std::unique_ptr<CLogicText> AskForLabel(CDialogHost& dialogs, CWnd& wnd, const CKestruneView& view,
                                                 bool* pbEmpty = nullptr);
};
