// The windows the editor's feature targets talk to, recording what they were told.
#pragma once

#include <string>
#include <vector>

#include "editor/macro_commands.h"
#include "editor/text_format_commands.h"

// The text-format bar's face box: every face shown, in order.
struct CFacesShown : CTextFaceBar {
  std::vector<std::string> shown;
  void ShowFace(const std::string& face) override { shown.push_back(face); }
};

// The macro viewer's window: every macro whose viewer was opened, in order.
struct CViewersOpened : CMacroViewerWindow {
  std::vector<CMacroSymbol*> opened;
  void OpenMacroViewer(CMacroSymbol& macro) override { opened.push_back(&macro); }
};
