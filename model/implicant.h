// An implicant: a product of literals over the row bits of a truth table, kept as the bits
// it cares about and their values. Row bit b belongs to input nInputs - 1 - b.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/logic_expression.h"

struct CImplicant {
  uint32_t m_nValue = 0;  // the cared bits' values (0 elsewhere)
  uint32_t m_nCare = 0;   // the bits the product names

  bool Covers(uint32_t nRow) const { return (nRow & m_nCare) == m_nValue; }
  int LiteralCount() const { return std::popcount(m_nCare); }
  bool operator==(const CImplicant&) const = default;
};

// Every row the implicant covers, in ascending order, handed to visit; stops early when
// visit returns false, and then returns false itself.
template <class Visit>
bool ForEachCoveredRow(const CImplicant& implicant, int nInputs, Visit visit) {
  const uint32_t nFree = static_cast<uint32_t>((uint64_t{1} << nInputs) - 1) & ~implicant.m_nCare;
  uint32_t nSubset = 0;
  while (true) {
    if (!visit(implicant.m_nValue | nSubset)) return false;
    if (nSubset == nFree) return true;
    nSubset = (nSubset - nFree) & nFree;
  }
}

// The OR of the products (0 when there are none; 1 for the product of no literal).
std::unique_ptr<CLogicExpression> SumOfProducts(const std::vector<CImplicant>& products, int nInputs);
// The AND of the sums that are false exactly on each implicant (1 when there are none).
std::unique_ptr<CLogicExpression> ProductOfSums(const std::vector<CImplicant>& zeros, int nInputs);
