// The dialog templates by id, the edit-control styles they carry, and the About box's
// outside addresses.
#pragma once

#include <string_view>

#include "platform/dialog.h"

// The template of dialog nId in the chosen language or the one named; null when there is
// none.
const DLGTEMPLATE* FindDialogTemplate(int nId);
const DLGTEMPLATE* FindDialogTemplate(int nId, std::string_view strLanguage);

// Styles of DLGITEM::style, with Win32's values.
constexpr unsigned ES_MULTILINE = 0x0004;
constexpr unsigned ES_AUTOVSCROLL = 0x0040;
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_WANTRETURN = 0x1000;  // absent on the text edit: Enter confirms the dialog

// Opened through the shell by the About box's buttons 1006 and 1007. The manual is the
// Spanish one; each language names its own (IDS_MANUAL_FILE).
constexpr const char* ABOUT_MANUAL_FILE = "Kestrune.pdf";
constexpr const char* ABOUT_WEB_ADDRESS = "https://www.talleresbrezo.example";
