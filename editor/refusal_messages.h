// Why the editor refused an action: shown in the status bar's message pane beside the
// beep, for users who hear no sound.
#pragma once

#include "resources/string_table.h"
#include "resources/text_ids.h"

// Each constant is built at compile time from a string id alone, so no text is loaded for it at
// start-up, and new wording under the same id needs no change here. Being inline, each is one
// object in the program however many sources include the header.
inline constexpr CResourceText kNothingToMakeMacro{IDS_REFUSAL_NOTHING_TO_MAKE_MACRO};
inline constexpr CResourceText kMacroNotMade{IDS_REFUSAL_MACRO_NOT_MADE};
// Placing and dropping have separate ids for both touching and outside, so a caller picks by the
// action refused as well as by the reason.
inline constexpr CResourceText kCannotPlaceTouching{IDS_REFUSAL_CANNOT_PLACE_TOUCHING};
inline constexpr CResourceText kCannotDropTouching{IDS_REFUSAL_CANNOT_DROP_TOUCHING};
inline constexpr CResourceText kCannotDropOutside{IDS_REFUSAL_CANNOT_DROP_OUTSIDE};
inline constexpr CResourceText kCannotPlaceOutside{IDS_REFUSAL_CANNOT_PLACE_OUTSIDE};
inline constexpr CResourceText kMacroTooDeepToPlace{IDS_REFUSAL_MACRO_TOO_DEEP_TO_PLACE};
inline constexpr CResourceText kNoOutputHere{IDS_REFUSAL_NO_OUTPUT_HERE};
inline constexpr CResourceText kInputAlreadyLinked{IDS_REFUSAL_INPUT_ALREADY_LINKED};
inline constexpr CResourceText kNoFreeInputHere{IDS_REFUSAL_NO_FREE_INPUT_HERE};
inline constexpr CResourceText kNoInputHere{IDS_REFUSAL_NO_INPUT_HERE};
inline constexpr CResourceText kNoSymbolHere{IDS_REFUSAL_NO_SYMBOL_HERE};
inline constexpr CResourceText kNotWhileDragging{IDS_REFUSAL_NOT_WHILE_DRAGGING};
inline constexpr CResourceText kEmptyText{IDS_REFUSAL_EMPTY_TEXT};
inline constexpr CResourceText kCannotPasteHere{IDS_REFUSAL_CANNOT_PASTE_HERE};
inline constexpr CResourceText kNothingSelected{IDS_REFUSAL_NOTHING_SELECTED};
inline constexpr CResourceText kNothingToPaste{IDS_REFUSAL_NOTHING_TO_PASTE};
inline constexpr CResourceText kNoOutputToProbe{IDS_REFUSAL_NO_OUTPUT_TO_PROBE};
// The speed command gives this one when it has no dialog host, after cancelling the tool and
// before building the dialog.
inline constexpr CResourceText kNoDialogsHere{IDS_REFUSAL_NO_DIALOGS_HERE};
inline constexpr CResourceText kNothingToUndo{IDS_REFUSAL_NOTHING_TO_UNDO};
inline constexpr CResourceText kNothingToRedo{IDS_REFUSAL_NOTHING_TO_REDO};
