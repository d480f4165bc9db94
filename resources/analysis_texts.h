// The texts of the circuit analysis, read in the language the program speaks: the
// expression reader's complaints, the analysis window's labels and messages, the minimisers.
#pragma once

#include "resources/string_table.h"
#include "resources/text_ids.h"

namespace analysis_text {

// Expression errors (after "posición N: ").
inline constexpr CResourceText kEmpty{IDS_ANALYSIS_EMPTY};
// Each constant is built at compile time from its id alone, so the header adds no start-up work
// and no initialisation order to respect; wording that depends on the chosen language can only be
// looked up later. Being inline, each is one object shared by the whole program.
inline constexpr CResourceText kExpectedOperand{IDS_ANALYSIS_EXPECTED_OPERAND};
// The error texts are read after a position and a colon, so a translation has to make sense as the
// second half of such a line.
inline constexpr CResourceText kUnclosed{IDS_ANALYSIS_UNCLOSED};
inline constexpr CResourceText kUnexpected{IDS_ANALYSIS_UNEXPECTED};
inline constexpr CResourceText kInvalidCharacter{IDS_ANALYSIS_INVALID_CHARACTER};
inline constexpr CResourceText kBadConstant{IDS_ANALYSIS_BAD_CONSTANT};
inline constexpr CResourceText kMissingName{IDS_ANALYSIS_MISSING_NAME};
inline constexpr CResourceText kDuplicateOutput{IDS_ANALYSIS_DUPLICATE_OUTPUT};
inline constexpr CResourceText kOutputAsInput{IDS_ANALYSIS_OUTPUT_AS_INPUT};
inline constexpr CResourceText kTooManyInputs{IDS_ANALYSIS_TOO_MANY_INPUTS};
// This and the next two serve to say where an error lies, not what it is, and so are kept apart
// from the complaints themselves.
inline constexpr CResourceText kPosition{IDS_ANALYSIS_POSITION};
inline constexpr CResourceText kLine{IDS_ANALYSIS_LINE};
inline constexpr CResourceText kColumn{IDS_ANALYSIS_COLUMN};

// Minimisers.
inline constexpr CResourceText kExactMinimiser{IDS_ANALYSIS_EXACT_MINIMISER};
// Each minimiser has its own id, so one can be reworded or translated without touching the others.
inline constexpr CResourceText kGreedyCoverMinimiser{IDS_ANALYSIS_GREEDY_COVER_MINIMISER};
inline constexpr CResourceText kHeuristicMinimiser{IDS_ANALYSIS_HEURISTIC_MINIMISER};
inline constexpr CResourceText kTooManyTerms{IDS_ANALYSIS_TOO_MANY_TERMS};

// The analysis window.
inline constexpr CResourceText kMenuCircuit{IDS_ANALYSIS_MENU_CIRCUIT};
inline constexpr CResourceText kAnalyseCommand{IDS_ANALYSIS_ANALYSE_COMMAND};
inline constexpr CResourceText kAnalysePrompt{IDS_ANALYSIS_ANALYSE_PROMPT};
inline constexpr CResourceText kWindowTitle{IDS_ANALYSIS_WINDOW_TITLE};
inline constexpr CResourceText kTableTab{IDS_ANALYSIS_TABLE_TAB};
inline constexpr CResourceText kExpressionsTab{IDS_ANALYSIS_EXPRESSIONS_TAB};
inline constexpr CResourceText kMapTab{IDS_ANALYSIS_MAP_TAB};
inline constexpr CResourceText kCancel{IDS_ANALYSIS_CANCEL};
inline constexpr CResourceText kComputing{IDS_ANALYSIS_COMPUTING};
inline constexpr CResourceText kCancelled{IDS_ANALYSIS_CANCELLED};
inline constexpr CResourceText kCopyText{IDS_ANALYSIS_COPY_TEXT};
inline constexpr CResourceText kExportCsv{IDS_ANALYSIS_EXPORT_CSV};
inline constexpr CResourceText kCsvFilter{IDS_ANALYSIS_CSV_FILTER};
inline constexpr CResourceText kBuild{IDS_ANALYSIS_BUILD};
// The three gate choices are whole texts and not pieces joined in code, which leaves each
// translation free in its word order.
inline constexpr CResourceText kGatesPlain{IDS_ANALYSIS_GATES_PLAIN};
inline constexpr CResourceText kGatesNand{IDS_ANALYSIS_GATES_NAND};
inline constexpr CResourceText kGatesNor{IDS_ANALYSIS_GATES_NOR};
inline constexpr CResourceText kApplyExpressions{IDS_ANALYSIS_APPLY_EXPRESSIONS};
inline constexpr CResourceText kSumOfProducts{IDS_ANALYSIS_SUM_OF_PRODUCTS};
inline constexpr CResourceText kProductOfSums{IDS_ANALYSIS_PRODUCT_OF_SUMS};
inline constexpr CResourceText kMinimiser{IDS_ANALYSIS_MINIMISER};
inline constexpr CResourceText kOutput{IDS_ANALYSIS_OUTPUT};
// An output that keeps an earlier value, or never settles, has no single value fixed by the inputs
// as a truth table row expects; the two cases have separate texts.
inline constexpr CResourceText kHoldsState{IDS_ANALYSIS_HOLDS_STATE};
inline constexpr CResourceText kOscillates{IDS_ANALYSIS_OSCILLATES};
inline constexpr CResourceText kNoInputs{IDS_ANALYSIS_NO_INPUTS};
inline constexpr CResourceText kNoOutputs{IDS_ANALYSIS_NO_OUTPUTS};
inline constexpr CResourceText kMapNeeds{IDS_ANALYSIS_MAP_NEEDS};
inline constexpr CResourceText kCellHelp{IDS_ANALYSIS_CELL_HELP};
inline constexpr CResourceText kWriteFailed{IDS_ANALYSIS_WRITE_FAILED};
// Building, copying rows and input bits each have their own refusal text, so the user can be told
// which limit was met.
inline constexpr CResourceText kTableTooLargeToBuild{IDS_ANALYSIS_TABLE_TOO_LARGE_TO_BUILD};
inline constexpr CResourceText kExporting{IDS_ANALYSIS_EXPORTING};
inline constexpr CResourceText kTooManyRowsToCopy{IDS_ANALYSIS_TOO_MANY_ROWS_TO_COPY};
inline constexpr CResourceText kExportVectors{IDS_ANALYSIS_EXPORT_VECTORS};
// The labels around the vectors export follow the program's language, but the comment written into
// the file, kVectorsComment below, is a plain literal. Moving it to the string table would make
// the same circuit export different files under different languages.
inline constexpr CResourceText kVectorsFilter{IDS_ANALYSIS_VECTORS_FILTER};
inline constexpr CResourceText kTooManyInputBits{IDS_ANALYSIS_TOO_MANY_INPUT_BITS};
inline constexpr CResourceText kNotAnalysable{IDS_ANALYSIS_NOT_ANALYSABLE};

// The comment at the head of an exported vectors file: part of the file, which reads the same
// whatever language wrote it.
inline constexpr const char* kVectorsComment =
    "Vectores de la tabla de verdad del análisis del circuito; X: la salida no se comprueba.";

}  // namespace analysis_text
