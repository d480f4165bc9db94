// The minimiser for tables too large for the exact one: every ON row not yet covered
// grows into a prime implicant one free bit at a time, then implicants whose rows the
// others cover are dropped. Fast and usually near the minimum; never claimed to be it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/implicant.h"

// The cover, or nothing with bTooLarge set once it would pass nTermLimit implicants.
std::vector<CImplicant> HeuristicCover(int nInputs, const std::vector<uint8_t>& rows, size_t nTermLimit,
                                       bool& bTooLarge);
