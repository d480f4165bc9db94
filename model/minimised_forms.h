// The minimised sum of products and product of sums of one output of a truth table, with
// the way they were found. X cells are free either way; so are E cells (an oscillating
// row has no value to keep).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/function_table.h"
#include "model/implicant.h"

enum MinimiserMethod : int {
  MINIMISER_EXACT = 1,         // Quine–McCluskey with a proven cheapest cover
  MINIMISER_GREEDY_COVER = 2,  // Quine–McCluskey's primes, the cover search cut short
  MINIMISER_HEURISTIC = 3,     // grown implicants, for more than MAX_EXACT_INPUTS inputs
};

// A form with more implicants than this is not written out (a 24-input parity has
// eight million).
constexpr size_t MAX_FORM_TERMS = 4096;

struct CMinimisedForms {
  std::vector<CImplicant> m_products;  // the sum of products' terms
  std::vector<CImplicant> m_zeros;     // the product of sums' factors, as the rows they are 0 on
  int m_nSumMethod = MINIMISER_EXACT;
  int m_nProductMethod = MINIMISER_EXACT;
  bool m_bTooLarge = false;  // a form passed MAX_FORM_TERMS: neither is given

  std::unique_ptr<CLogicExpression> SumExpression(int nInputs) const { return SumOfProducts(m_products, nInputs); }
  std::unique_ptr<CLogicExpression> ProductExpression(int nInputs) const { return ProductOfSums(m_zeros, nInputs); }
};

// The rows as the minimisers read them, for cells equal to bTarget (ON), the other value
// (OFF), or X/E (free).
std::vector<uint8_t> MinimiserRows(const std::vector<uint8_t>& column, bool bTarget);

// One side: the cover of the rows whose cell is bTarget.
std::vector<CImplicant> MinimiseRows(int nInputs, const std::vector<uint8_t>& rows, int& nMethod, bool& bTooLarge);

CMinimisedForms MinimiseOutput(const CFunctionTable& table, int nOutput);

// The name of a method, for the window.
const char* MinimiserMethodText(int nMethod);
