/*
 * Turns a list of implicants into a two-level expression tree. Both builders share one literal
 * routine, whose flag selects plain polarity for products or inverted polarity for sums, and both
 * return a bare constant when the list is empty or an implicant has no literals.
 */
#include "model/implicant.h"

namespace {

// The literals in input order: the first input is the highest row bit.
std::vector<std::unique_ptr<CLogicExpression>> Literals(const CImplicant& implicant, int nInputs, bool bInverted) {
  std::vector<std::unique_ptr<CLogicExpression>> literals;
  for (int nInput = 0; nInput < nInputs; ++nInput) {
    const uint32_t nBit = uint32_t{1} << (nInputs - 1 - nInput);
    if (!(implicant.m_nCare & nBit)) continue;
    const bool bHigh = (implicant.m_nValue & nBit) != 0;
    auto pLiteral = CLogicExpression::Input(nInput);
    // Inverted, the implicant for row 01 of two inputs gives input 0 plain and input 1 negated;
    // their OR is false on that row alone.
    literals.push_back(bHigh != bInverted ? std::move(pLiteral) : CLogicExpression::Not(std::move(pLiteral)));
  }
  return literals;
}

}  // namespace

std::unique_ptr<CLogicExpression> SumOfProducts(const std::vector<CImplicant>& products, int nInputs) {
  if (products.empty()) return CLogicExpression::Constant(false);
  std::vector<std::unique_ptr<CLogicExpression>> terms;
  for (const CImplicant& product : products) {
    auto literals = Literals(product, nInputs, false);
    // A product without literals covers every row, so the sum is 1 whatever the other terms are.
    if (literals.empty()) return CLogicExpression::Constant(true);
    terms.push_back(CLogicExpression::Join(LOGIC_AND, std::move(literals)));
  }
  return CLogicExpression::Join(LOGIC_OR, std::move(terms));
}

std::unique_ptr<CLogicExpression> ProductOfSums(const std::vector<CImplicant>& zeros, int nInputs) {
  if (zeros.empty()) return CLogicExpression::Constant(true);
  std::vector<std::unique_ptr<CLogicExpression>> factors;
  for (const CImplicant& zero : zeros) {
    auto literals = Literals(zero, nInputs, true);
    // Here the zeros fill the whole table, so one such implicant settles the product.
    if (literals.empty()) return CLogicExpression::Constant(false);
    factors.push_back(CLogicExpression::Join(LOGIC_OR, std::move(literals)));
  }
  return CLogicExpression::Join(LOGIC_AND, std::move(factors));
}
