/*
 * Produces both minimised forms of one output by running the same minimiser twice, once covering
 * the rows that are 1 and once those that are 0. MinimiserRows recodes the cells for each run, and
 * MinimiseRows picks the algorithm by the number of inputs and reports which one it used.
 */
#include "model/minimised_forms.h"

#include <algorithm>

#include "model/heuristic_minimiser.h"
#include "model/quine_mccluskey.h"
#include "resources/analysis_texts.h"

std::vector<uint8_t> MinimiserRows(const std::vector<uint8_t>& column, bool bTarget) {
  std::vector<uint8_t> rows(column.size());
  const uint8_t nOn = bTarget ? CELL_1 : CELL_0;
  // For cells 1, 0, X the target 1 gives ON, OFF, FREE, and the target 0 gives OFF, ON, FREE.
  for (size_t i = 0; i < column.size(); ++i)
    rows[i] = column[i] == nOn ? ROW_ON : (column[i] == CELL_0 || column[i] == CELL_1) ? ROW_OFF : ROW_FREE;
  return rows;
}

std::vector<CImplicant> MinimiseRows(int nInputs, const std::vector<uint8_t>& rows, int& nMethod, bool& bTooLarge) {
  bTooLarge = false;
  if (nInputs <= MAX_EXACT_INPUTS) {
    const CCover cover = CoverOnRows(nInputs, rows, PrimeImplicants(nInputs, rows));
    nMethod = cover.m_bExact ? MINIMISER_EXACT : MINIMISER_GREEDY_COVER;
    return cover.m_implicants;
  }
  nMethod = MINIMISER_HEURISTIC;
  return HeuristicCover(nInputs, rows, MAX_FORM_TERMS, bTooLarge);
}

CMinimisedForms MinimiseOutput(const CFunctionTable& table, int nOutput) {
  CMinimisedForms forms;
  bool bTooLarge = false;
  forms.m_products =
      MinimiseRows(table.InputCount(), MinimiserRows(table.Column(nOutput), true), forms.m_nSumMethod, bTooLarge);
  // Saved now because the second MinimiseRows call resets bTooLarge before it does anything else.
  forms.m_bTooLarge = bTooLarge;
  forms.m_zeros =
      MinimiseRows(table.InputCount(), MinimiserRows(table.Column(nOutput), false), forms.m_nProductMethod, bTooLarge);
  forms.m_bTooLarge = forms.m_bTooLarge || bTooLarge;
  // Sums read best with their plain literals first, as products do.
  std::stable_sort(forms.m_zeros.begin(), forms.m_zeros.end(), [](const CImplicant& a, const CImplicant& b) {
    return a.m_nCare != b.m_nCare ? a.m_nCare > b.m_nCare : a.m_nValue < b.m_nValue;
  });
  // One oversized side empties both lists, so a caller must look at the flag before taking empty
  // lists for a constant function.
  if (forms.m_bTooLarge) {
    forms.m_products.clear();
    forms.m_zeros.clear();
  }
  return forms;
}

const char* MinimiserMethodText(int nMethod) {
  switch (nMethod) {
    case MINIMISER_EXACT: return analysis_text::kExactMinimiser;
    case MINIMISER_GREEDY_COVER: return analysis_text::kGreedyCoverMinimiser;
    default: return analysis_text::kHeuristicMinimiser;
  }
}
