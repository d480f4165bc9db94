// The ids of the texts that belong to no command: dialogs' captions and controls, messages,
// refusals, the names of undo steps, the windows' labels. Their Spanish texts are in the
// string table (string_table.cpp); other languages name them in resources/lang/*.txt.
#pragma once

#include "platform/geometry.h"

// ---------------------------------------------------------------------------
// Shared by the dialogs.
constexpr UINT IDS_OK = 40000;      // "Aceptar"
constexpr UINT IDS_CANCEL = 40001;  // "Cancelar"

// The About box.
constexpr UINT IDS_ABOUT_CAPTION = 40010;
constexpr UINT IDS_ABOUT_VERSION = 40011;
constexpr UINT IDS_ABOUT_COPYRIGHT = 40012;
constexpr UINT IDS_ABOUT_INSTITUTION = 40013;
constexpr UINT IDS_ABOUT_DEPARTMENT = 40014;
constexpr UINT IDS_ABOUT_AUTHOR = 40015;
constexpr UINT IDS_ABOUT_MAKER = 40016;
constexpr UINT IDS_ABOUT_MOTTO = 40017;
constexpr UINT IDS_ABOUT_PLACE_DATE = 40018;
constexpr UINT IDS_ABOUT_MANUAL = 40019;

// The decoder's value, the pulse's interval, the macro's name, the text's capture, the
// simulation's speed.
constexpr UINT IDS_DECODER_CAPTION = 40030;
constexpr UINT IDS_DECODER_VALUE = 40031;
constexpr UINT IDS_DELAY_CAPTION = 40032;
constexpr UINT IDS_DELAY_INTERVAL = 40033;
constexpr UINT IDS_MACRO_CAPTION = 40034;
constexpr UINT IDS_MACRO_NAME = 40035;
constexpr UINT IDS_MACRO_DESCRIPTION = 40036;
constexpr UINT IDS_INPUT_TEXT_CAPTION = 40037;
constexpr UINT IDS_INPUT_TEXT_GROUP = 40038;
constexpr UINT IDS_INPUT_TEXT_CANCEL = 40039;  // "Anular"
constexpr UINT IDS_INPUT_TEXT_NEW_LINE = 40040;
constexpr UINT IDS_INPUT_TEXT_ANGLE = 40041;
constexpr UINT IDS_SPEED_CAPTION = 40042;

// The user manual: its file, and what is said when it does not show.
constexpr UINT IDS_MANUAL_FILE = 40050;
constexpr UINT IDS_MANUAL_NOT_OPENED = 40051;
constexpr UINT IDS_MANUAL_NOT_FOUND = 40052;

// The language menu: its title, and what a choice says.
constexpr UINT IDS_LANGUAGE_MENU = 40060;
constexpr UINT IDS_LANGUAGE_AT_NEXT_START = 40061;

// ---------------------------------------------------------------------------
// Why a file could not be opened: the line under its path in the report.
constexpr UINT IDS_OPEN_FILE_MISSING = 40100;
constexpr UINT IDS_OPEN_FILE_UNREADABLE = 40101;
constexpr UINT IDS_OPEN_CUT_SHORT = 40102;
constexpr UINT IDS_OPEN_UNKNOWN_CLASS = 40103;
constexpr UINT IDS_OPEN_UNKNOWN_SCHEMA = 40104;
constexpr UINT IDS_OPEN_MISSING_OBJECT = 40105;
constexpr UINT IDS_OPEN_INVALID_DATA = 40106;
