// The text tool: asks for a text, then carries a new label made with the text-format
// bar's attributes for the next label, and places copies of it as the placing tool does (labels are never refused).
//
// Mode: MODE_PLACE.
#pragma once

#include <memory>

#include "editor/tool_place.h"

class CDialogHost;
class CTextFormatCommands;
class CLogicText;
class CWnd;

class CTextTool : public CPlaceTool {
 public:
  using CPlaceTool::CPlaceTool;

  // Asks for the text and the angle; on OK, the new label at (100, 100) with the next
  // label's attributes, its rectangle measured on a context of the window. Null when cancelled,
  // and when confirmed without a visible character (*pbEmpty then tells so): such a
  // label would be an invisible sliver.
  static std::unique_ptr<CLogicText> AskForLabel(CDialogHost& dialogs, CWnd& wnd, const CTextFormatCommands& format,
                                                 bool* pbEmpty = nullptr);
};
