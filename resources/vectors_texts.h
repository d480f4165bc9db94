// The texts of the test-vectors window, read in the language the program speaks. The vectors file's own complaints
// (line, column and what was expected) are the command line's, shown after kFileError.
#pragma once

#include "resources/string_table.h"
#include "resources/text_ids.h"

namespace vectors_text {

inline constexpr CResourceText kWindowTitle{IDS_VECTORS_WINDOW_TITLE};
inline constexpr CResourceText kOpen{IDS_VECTORS_OPEN};
inline constexpr CResourceText kRunAgain{IDS_VECTORS_RUN_AGAIN};
inline constexpr CResourceText kCancel{IDS_VECTORS_CANCEL};
inline constexpr CResourceText kOpenCaption{IDS_VECTORS_OPEN_CAPTION};
inline constexpr CResourceText kFileFilter{IDS_VECTORS_FILE_FILTER};
inline constexpr CResourceText kNoFile{IDS_VECTORS_NO_FILE};
inline constexpr CResourceText kLineColumn{IDS_VECTORS_LINE_COLUMN};
inline constexpr CResourceText kInputsColumn{IDS_VECTORS_INPUTS_COLUMN};
inline constexpr CResourceText kExpectedColumn{IDS_VECTORS_EXPECTED_COLUMN};
inline constexpr CResourceText kActualColumn{IDS_VECTORS_ACTUAL_COLUMN};
inline constexpr CResourceText kUnsettled{IDS_VECTORS_UNSETTLED};
inline constexpr CResourceText kRunning{IDS_VECTORS_RUNNING};
// "%1 filas, todas correctas" / "%1 filas, %2 fallan"
inline constexpr CResourceText kAllPassed{IDS_VECTORS_ALL_PASSED};
inline constexpr CResourceText kSomeFailed{IDS_VECTORS_SOME_FAILED};
inline constexpr CResourceText kCancelled{IDS_VECTORS_CANCELLED};
inline constexpr CResourceText kFileError{IDS_VECTORS_FILE_ERROR};
inline constexpr CResourceText kCannotRead{IDS_VECTORS_CANNOT_READ};
inline constexpr CResourceText kNoCircuit{IDS_VECTORS_NO_CIRCUIT};
inline constexpr CResourceText kRowsNotKept{IDS_VECTORS_ROWS_NOT_KEPT};
inline constexpr CResourceText kRowShown{IDS_VECTORS_ROW_SHOWN};
inline constexpr CResourceText kCircuitChanged{IDS_VECTORS_CIRCUIT_CHANGED};
inline constexpr CResourceText kRowNotKept{IDS_VECTORS_ROW_NOT_KEPT};
inline constexpr CResourceText kClickHint{IDS_VECTORS_CLICK_HINT};

}  // namespace vectors_text
