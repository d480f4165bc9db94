// Edit-control styles carried by the dialog templates, and the About box's outside
// addresses. The templates themselves are looked up with FindDialogTemplate
// (platform/dialog.h).
#pragma once

// Styles of DLGITEM::style, with Win32's values.
constexpr unsigned ES_MULTILINE = 0x0004;
constexpr unsigned ES_AUTOVSCROLL = 0x0040;
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_WANTRETURN = 0x1000;  // absent on the text edit: Enter confirms the dialog

// Opened through the shell by the About box's buttons 1006 and 1007.
constexpr const char* ABOUT_MANUAL_FILE = "Kestrune.pdf";
constexpr const char* ABOUT_WEB_ADDRESS = "https://www.talleresbrezo.example";
