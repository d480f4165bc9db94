// The exact minimiser: Quine–McCluskey's prime implicants, then the fewest of them (and
// among as few, the fewest literals) that cover every row that must be 1. The cover is a
// branch-and-bound search; on a function whose search would run too long it stops at
// the best cover found, which is then only a good one, and says so.
#pragma once

#include <cstdint>
#include <vector>

#include "model/implicant.h"

// Up to this many inputs the minimiser is exact (3^12 cubes are looked at).
constexpr int MAX_EXACT_INPUTS = 12;

// For every row: 1 it must be covered, 0 it must not, 2 either will do.
enum MinimiserRow : uint8_t { ROW_OFF = 0, ROW_ON = 1, ROW_FREE = 2 };

// Every prime implicant that covers at least one ON row. nInputs at most MAX_EXACT_INPUTS.
std::vector<CImplicant> PrimeImplicants(int nInputs, const std::vector<uint8_t>& rows);

struct CCover {
  std::vector<CImplicant> m_implicants;
  bool m_bExact = true;  // false: the search gave up and the cover is only a good one
};

// The cheapest cover of the ON rows by the primes; nNodeLimit bounds the search.
CCover CoverOnRows(int nInputs, const std::vector<uint8_t>& rows, const std::vector<CImplicant>& primes,
                   uint64_t nNodeLimit = 20000);
