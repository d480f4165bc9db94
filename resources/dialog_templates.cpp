// The dialog templates, control by control in tab order, in dialog units.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "resources/dialog_resource.h"
#include "resources/ids.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"
#include "resources/text_set.h"

namespace {

// Controls are given as x, y, width, height, the way dialog editors show them.
std::string Text(UINT nId, std::string_view strLanguage) { return LoadResourceString(nId, strLanguage); }

// Turns a position and size into the edges that RECT holds: the About box's OK button, given as
// 250, 166, 50, 14, becomes 250, 166, 300, 180. For icons and bitmaps the text is the picture's
// number, such as "128".
DLGITEM Control(DLGITEM::Kind kind, int id, const std::string& text, int x, int y, int cx, int cy, unsigned style = 0) {
  return DLGITEM{kind, id, text, RECT{x, y, x + cx, y + cy}, style};
}

// Strings passed through Text change with the language; the literals are the same in all of them.
// Many controls share IDC_STATIC, so an id lookup cannot tell them apart; a control that code must
// reach needs its own id.
DLGTEMPLATE AboutBox(std::string_view strLanguage) {
  return DLGTEMPLATE{
      static_cast<int>(IDD_ABOUTBOX),
      Text(IDS_ABOUT_CAPTION, strLanguage),
      "MS Shell Dlg",
      8,
      SIZE{307, 187},
      {
          Control(DLGITEM::Icon, IDC_STATIC, "128", 7, 7, 20, 20),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_ABOUT_VERSION, strLanguage), 34, 9, 195, 9),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_ABOUT_COPYRIGHT, strLanguage), 34, 20, 195, 9),
          Control(DLGITEM::Bitmap, IDC_STATIC, "336", 236, 7, 64, 39),
          Control(DLGITEM::Bitmap, IDC_STATIC, "337", 7, 50, 32, 30),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_ABOUT_INSTITUTION, strLanguage), 46, 52, 185, 9),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_ABOUT_DEPARTMENT, strLanguage), 46, 63, 185, 9),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_ABOUT_AUTHOR, strLanguage), 46, 81, 26, 9),
          Control(DLGITEM::Label, IDC_STATIC, "Marta Quesada Ibarra", 74, 81, 150, 9),
          Control(DLGITEM::Bitmap, IDC_STATIC, "342", 7, 102, 85, 25),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_ABOUT_MAKER, strLanguage), 100, 105, 200, 9),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_ABOUT_MOTTO, strLanguage), 100, 116, 200, 9),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_ABOUT_PLACE_DATE, strLanguage), 7, 144, 200, 9),
          Control(DLGITEM::Button, IDC_ABOUT_MANUAL, Text(IDS_ABOUT_MANUAL, strLanguage), 7, 166, 80, 14),
          Control(DLGITEM::Button, IDC_ABOUT_WEBSITE, "www.talleresbrezo.example", 93, 166, 120, 14),
          Control(DLGITEM::DefButton, IDOK, Text(IDS_OK, strLanguage), 250, 166, 50, 14),
      },
  };
}

// The rectangles are the same for every language, so a translation has to fit the space given. The
// value's label has 22 units and ends at 44, 3 before the edit box at 47.
DLGTEMPLATE DecoderValue(std::string_view strLanguage) {
  return DLGTEMPLATE{
      static_cast<int>(IDD_DECODER_VALUE),
      Text(IDS_DECODER_CAPTION, strLanguage),
      "MS Shell Dlg",
      8,
      SIZE{139, 62},
      {
          Control(DLGITEM::DefButton, IDOK, Text(IDS_OK, strLanguage), 7, 41, 50, 14),
          Control(DLGITEM::Button, IDCANCEL, Text(IDS_CANCEL, strLanguage), 81, 41, 50, 14),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_DECODER_VALUE, strLanguage), 22, 19, 22, 8),
          Control(DLGITEM::Edit, IDC_DECODER_VALUE, "", 47, 18, 40, 12, ES_AUTOHSCROLL),
      },
  };
}

// The two buttons come before the edit box in the list, and so in tab order too; reordering the
// lines changes how the keyboard moves through the dialog.
DLGTEMPLATE Delay(std::string_view strLanguage) {
  return DLGTEMPLATE{
      static_cast<int>(IDD_DELAY),
      Text(IDS_DELAY_CAPTION, strLanguage),
      "MS Shell Dlg",
      8,
      SIZE{167, 70},
      {
          Control(DLGITEM::DefButton, IDOK, Text(IDS_OK, strLanguage), 37, 49, 50, 14),
          Control(DLGITEM::Button, IDCANCEL, Text(IDS_CANCEL, strLanguage), 91, 49, 50, 14),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_DELAY_INTERVAL, strLanguage), 7, 28, 104, 8),
          Control(DLGITEM::Edit, IDC_DELAY_INTERVAL, "", 120, 26, 40, 14, ES_AUTOHSCROLL),
          Control(DLGITEM::Icon, IDC_STATIC, "339", 7, 7, 20, 20),
      },
  };
}

// Here the name and description boxes precede the buttons in tab order. Both start at 86, 4 units
// after their labels end at 36 + 46 = 82.
DLGTEMPLATE MacroName(std::string_view strLanguage) {
  return DLGTEMPLATE{
      static_cast<int>(IDD_MACRO_NAME),
      Text(IDS_MACRO_CAPTION, strLanguage),
      "MS Shell Dlg",
      8,
      SIZE{187, 85},
      {
          Control(DLGITEM::Icon, IDC_STATIC, "128", 7, 7, 20, 20),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_MACRO_NAME, strLanguage), 36, 12, 46, 8),
          Control(DLGITEM::Edit, IDC_MACRO_NAME, "", 86, 10, 60, 14, ES_AUTOHSCROLL),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_MACRO_DESCRIPTION, strLanguage), 36, 34, 46, 8),
          Control(DLGITEM::Edit, IDC_MACRO_DESCRIPTION, "", 86, 32, 94, 14, ES_AUTOHSCROLL),
          Control(DLGITEM::DefButton, IDOK, Text(IDS_OK, strLanguage), 36, 64, 50, 14),
          Control(DLGITEM::Button, IDCANCEL, Text(IDS_CANCEL, strLanguage), 100, 64, 50, 14),
      },
  };
}

// The template is held in a variable because one more member is set after the controls. The group
// boxes only frame other controls by position: the first spans 5 to 175 across and encloses the
// edit box at 10 to 170, so moving one means moving the other.
DLGTEMPLATE InputText(std::string_view strLanguage) {
  DLGTEMPLATE dlg{
      static_cast<int>(IDD_INPUT_TEXT),
      Text(IDS_INPUT_TEXT_CAPTION, strLanguage),
      "MS Sans Serif",
      8,
      SIZE{235, 117},
      {
          Control(DLGITEM::GroupBox, IDC_STATIC, Text(IDS_INPUT_TEXT_GROUP, strLanguage), 5, 5, 170, 71),
          Control(DLGITEM::MultiLineEdit, IDC_INPUT_TEXT, "", 10, 16, 160, 53,
                  ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL),
          Control(DLGITEM::AutoRadio, IDC_ANGLE_0, "0 °", 195, 23, 25, 10),
          Control(DLGITEM::AutoRadio, IDC_ANGLE_90, "90 °", 195, 40, 29, 10),
          Control(DLGITEM::DefButton, IDOK, "OK", 58, 97, 45, 15),
          Control(DLGITEM::Button, IDCANCEL, Text(IDS_INPUT_TEXT_CANCEL, strLanguage), 130, 97, 45, 15),
          Control(DLGITEM::Label, IDC_STATIC, Text(IDS_INPUT_TEXT_NEW_LINE, strLanguage), 10, 80, 166, 12),
          Control(DLGITEM::GroupBox, IDC_STATIC, Text(IDS_INPUT_TEXT_ANGLE, strLanguage), 182, 5, 47, 71),
      },
  };
  // The dialog drops its system menu when it starts, so its caption has no close box.
  dlg.bNoCloseBox = true;
  return dlg;
}

}  // namespace

// The current language is read on each call. A pointer obtained before a language change still
// leads to the old language's template, so look the dialog up again each time it is opened.
const DLGTEMPLATE* FindDialogTemplate(int nId) { return FindDialogTemplate(nId, GetTextLanguage()); }

// Finds the language's position first, then the dialog within that language's set. An unknown
// language gives null and does not fall back to another one.
const DLGTEMPLATE* FindDialogTemplate(int nId, std::string_view strLanguage) {
  using TEMPLATES = std::array<DLGTEMPLATE, 5>;
  // Built once, on the first call, for all languages together. Being static and unchanged
  // afterwards, it keeps the returned pointers valid for the rest of the run.
  static const std::vector<TEMPLATES> kTemplates = [] {
    std::vector<TEMPLATES> templates;
    // Sets are added in the order of GetTextLanguages(), and the search below uses the same index
    // for both lists, so that list must keep its order and length after the first call. A sixth
    // dialog also needs the size in TEMPLATES raised from 5 to 6.
    for (const std::string& language : GetTextLanguages())
      templates.push_back(
          {AboutBox(language), DecoderValue(language), Delay(language), MacroName(language), InputText(language)});
    return templates;
  }();
  const auto& languages = GetTextLanguages();
  for (size_t i = 0; i < languages.size(); ++i) {
    if (languages[i] != strLanguage) continue;
    // Dialogs are matched by id, so their order inside a set does not matter.
    for (const DLGTEMPLATE& dlg : kTemplates[i])
      if (dlg.id == nId) return &dlg;
  }
  return nullptr;
}
