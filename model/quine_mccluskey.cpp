/*
 * Finds the prime implicants of a truth table column and selects some of them to cover its ON
 * rows. PrimeImplicants fills a table with one entry per cube, then reads the primes off it in a
 * second pass. CCoverSearch identifies a prime by its index in the caller's list, which it holds
 * by reference, so that list must stay alive and unchanged while the object is in use. Its methods
 * share the cover counts, which Choose and Unchoose adjust as exact opposites.
 */
#include "model/quine_mccluskey.h"

#include <algorithm>
#include <numeric>

std::vector<CImplicant> PrimeImplicants(int nInputs, const std::vector<uint8_t>& rows) {
  // Every cube over the row bits is a number in base 3 (digit 0 or 1: the bit's value, 2:
  // free). A cube with a free bit is an implicant exactly when both cubes that fix that
  // bit are: Quine–McCluskey's merging, done once for every cube in increasing order.
  uint32_t nCubes = 1;
  std::vector<uint32_t> powers(static_cast<size_t>(nInputs));
  for (int b = 0; b < nInputs; ++b) {
    // The weight of digit b is 3^b. Two inputs give weights 1 and 3 and nine cubes; twelve give
    // 531441 cubes, well within 32 bits.
    powers[static_cast<size_t>(b)] = nCubes;
    nCubes *= 3;
  }
  std::vector<uint8_t> implicant(nCubes);  // bit 0: implicant, bit 1: holds an ON row
  std::vector<uint8_t> digits(static_cast<size_t>(nInputs), 0);
  for (uint32_t c = 0; c < nCubes; ++c) {
    int nFree = -1;
    uint32_t nRow = 0;
    for (int b = 0; b < nInputs; ++b) {
      const uint8_t d = digits[static_cast<size_t>(b)];
      // One free bit is enough to split the cube on, so the lowest is taken.
      if (d == 2 && nFree < 0) nFree = b;
      if (d == 1) nRow |= uint32_t{1} << b;
    }
    if (nFree < 0) {
      const uint8_t r = rows[nRow];
      // Without a free digit the cube is a single row: ON sets both bits, FREE only the implicant
      // bit, OFF neither.
      implicant[c] = r == ROW_OFF ? 0 : r == ROW_ON ? 3 : 1;
    } else {
      const uint32_t p = powers[static_cast<size_t>(nFree)];
      // Turning the free digit from 2 into 0 or 1 lowers the cube's number, so both halves are
      // already filled in. With two inputs, cube 5 has digits 2 and 1 from the lowest bit up; it
      // reads cubes 3 and 4, which are rows 2 and 3.
      const uint8_t lo = implicant[c - 2 * p], hi = implicant[c - p];
      // Both halves must be implicants, but one ON row in either is enough: 3 and 1 give 3, while
      // 3 and 0 give 0.
      implicant[c] = (lo & hi & 1) ? static_cast<uint8_t>(1 | ((lo | hi) & 2)) : 0;
    }
    for (int b = 0; b < nInputs; ++b) {  // next cube's digits
      // Adds one in base 3 with carry, lowest digit first, which keeps digits in step with c.
      if (++digits[static_cast<size_t>(b)] < 3) break;
      digits[static_cast<size_t>(b)] = 0;
    }
  }
  std::vector<CImplicant> primes;
  std::fill(digits.begin(), digits.end(), 0);
  for (uint32_t c = 0; c < nCubes; ++c) {
    // An implicant made of free rows alone has the value 1 and is passed over, since it covers
    // nothing that is required.
    if (implicant[c] == 3) {
      CImplicant cube;
      bool bPrime = true;
      for (int b = 0; b < nInputs && bPrime; ++b) {
        const uint8_t d = digits[static_cast<size_t>(b)];
        if (d == 2) continue;
        cube.m_nCare |= uint32_t{1} << b;
        cube.m_nValue |= uint32_t{d} << b;
        // Adding (2 - d) * 3^b frees this digit. If the wider cube is still an implicant, this one
        // is not prime. With two inputs, cube 4 is tested against cubes 5 and 7.
        if (implicant[c + (2 - d) * powers[static_cast<size_t>(b)]] & 1) bPrime = false;
      }
      if (bPrime) primes.push_back(cube);
    }
    for (int b = 0; b < nInputs; ++b) {
      if (++digits[static_cast<size_t>(b)] < 3) break;
      digits[static_cast<size_t>(b)] = 0;
    }
  }
  return primes;
}

namespace {

// Each chosen implicant costs one term and its literals; terms weigh most.
constexpr uint64_t kTermCost = 64;
// One term with four literals costs 68, two terms with one literal each cost 130.
uint64_t Cost(const CImplicant& implicant) { return kTermCost + static_cast<uint64_t>(implicant.LiteralCount()); }

class CCoverSearch {
 public:
  CCoverSearch(int nInputs, const std::vector<uint8_t>& rows, const std::vector<CImplicant>& primes,
               uint64_t nNodeLimit)
      : m_primes(primes), m_nNodeLimit(nNodeLimit) {
    std::vector<int> onIndex(rows.size(), -1);
    for (uint32_t r = 0; r < rows.size(); ++r)
      if (rows[r] == ROW_ON) {
        // ON rows are numbered densely: rows OFF, ON, FREE, ON get the indices -1, 0, -1, 1. The
        // counters then need entries for ON rows only.
        onIndex[r] = static_cast<int>(m_nOnCount++);
      }
    m_primeRows.resize(primes.size());
    m_rowPrimes.resize(m_nOnCount);
    for (size_t p = 0; p < primes.size(); ++p)
      ForEachCoveredRow(primes[p], nInputs, [&](uint32_t r) {
        if (onIndex[r] >= 0) {
          m_primeRows[p].push_back(static_cast<uint32_t>(onIndex[r]));
          m_rowPrimes[static_cast<size_t>(onIndex[r])].push_back(static_cast<uint32_t>(p));
        }
        return true;
      });
    m_covered.assign(m_nOnCount, 0);
    for (const auto& list : m_primeRows) m_nMaxCover = std::max(m_nMaxCover, list.size());
    m_nMinCost = kTermCost;
    for (const CImplicant& prime : primes) m_nMinCost = std::min(m_nMinCost, Cost(prime));
  }

  CCover Run() {
    Greedy();
    m_chosen.clear();
    std::fill(m_covered.begin(), m_covered.end(), 0);
    m_nUncovered = m_nOnCount;
    Search(0);
    CCover cover;
    cover.m_bExact = !m_bGaveUp;
    for (uint32_t p : m_best) cover.m_implicants.push_back(m_primes[p]);
    std::sort(cover.m_implicants.begin(), cover.m_implicants.end(), [](const CImplicant& a, const CImplicant& b) {
      return a.m_nCare != b.m_nCare ? a.m_nCare > b.m_nCare : a.m_nValue > b.m_nValue;
    });
    return cover;
  }

 private:
  const std::vector<CImplicant>& m_primes;
  uint64_t m_nNodeLimit;
  uint64_t m_nNodes = 0;
  bool m_bGaveUp = false;
  size_t m_nOnCount = 0;
  std::vector<std::vector<uint32_t>> m_primeRows;  // the ON rows each prime covers
  std::vector<std::vector<uint32_t>> m_rowPrimes;  // the primes covering each ON row
  std::vector<uint32_t> m_covered;                 // how many chosen primes cover each row
  size_t m_nUncovered = 0;
  size_t m_nMaxCover = 1;
  uint64_t m_nMinCost = kTermCost;
  std::vector<uint32_t> m_chosen;
  uint64_t m_nChosenCost = 0;
  std::vector<uint32_t> m_best;
  uint64_t m_nBestCost = UINT64_MAX;

  size_t NewlyCovered(uint32_t p) const {
    size_t n = 0;
    for (uint32_t r : m_primeRows[p]) n += m_covered[r] == 0;
    return n;
  }
  void Choose(uint32_t p) {
    // Only a row going from 0 to 1 lowers the uncovered count, so a row shared by several chosen
    // primes is counted once.
    for (uint32_t r : m_primeRows[p]) m_nUncovered -= m_covered[r]++ == 0;
    m_chosen.push_back(p);
    m_nChosenCost += Cost(m_primes[p]);
  }
  void Unchoose() {
    // Takes back the latest choice only, so calls must nest in the reverse order of Choose.
    const uint32_t p = m_chosen.back();
    for (uint32_t r : m_primeRows[p]) m_nUncovered += --m_covered[r] == 0;
    m_chosen.pop_back();
    m_nChosenCost -= Cost(m_primes[p]);
  }

  // The first bound: the prime covering most new rows each time, then redundant ones out.
  void Greedy() {
    m_nUncovered = m_nOnCount;
    while (m_nUncovered > 0) {
      uint32_t nBest = 0;
      size_t nBestNew = 0;
      for (uint32_t p = 0; p < m_primes.size(); ++p) {
        const size_t nNew = NewlyCovered(p);
        // Equal gains go to the cheaper prime, so 66 beats 67. Asking for a gain above 0 ensures
        // that nBest is a real choice before its cost is compared.
        if (nNew > nBestNew || (nNew == nBestNew && nNew > 0 && Cost(m_primes[p]) < Cost(m_primes[nBest]))) {
          nBest = p;
          nBestNew = nNew;
        }
      }
      if (nBestNew == 0) break;  // cannot happen: every ON row has a prime
      Choose(nBest);
    }
    // A later choice can make an earlier one superfluous. A prime may go when each of its rows is
    // covered at least twice, so no row becomes uncovered. Walking backwards keeps the indices
    // still to be visited valid after an erase.
    for (size_t i = m_chosen.size(); i-- > 0;) {
      const uint32_t p = m_chosen[i];
      const bool bRedundant =
          std::all_of(m_primeRows[p].begin(), m_primeRows[p].end(), [&](uint32_t r) { return m_covered[r] > 1; });
      if (!bRedundant) continue;
      for (uint32_t r : m_primeRows[p]) --m_covered[r];
      m_nChosenCost -= Cost(m_primes[p]);
      m_chosen.erase(m_chosen.begin() + static_cast<std::ptrdiff_t>(i));
    }
    m_best = m_chosen;
    m_nBestCost = m_nChosenCost;
  }

  void Search(int nDepth) {
    if (m_nUncovered == 0) {
      if (m_nChosenCost < m_nBestCost) {
        m_nBestCost = m_nChosenCost;
        m_best = m_chosen;
      }
      return;
    }
    // Rounds up: 5 uncovered rows, with no prime covering more than 4, need at least 2 more
    // primes.
    const uint64_t nAtLeast = (m_nUncovered + m_nMaxCover - 1) / m_nMaxCover;
    // Equality is cut off too, because only a strictly lower cost replaces the best cover.
    if (m_nChosenCost + nAtLeast * m_nMinCost >= m_nBestCost) return;
    // The nodes are counted over the whole search, not per level. Once the flag is set, the
    // callers' loops stop before their next Choose, so every choice made is still undone.
    if (++m_nNodes > m_nNodeLimit) {
      m_bGaveUp = true;
      return;
    }
    // Branch on the uncovered row with the fewest primes: one of them must be chosen.
    size_t nRow = SIZE_MAX;
    // A row with a single prime leaves one branch, so forced choices come before real
    // alternatives.
    for (size_t r = 0; r < m_nOnCount; ++r)
      if (m_covered[r] == 0 && (nRow == SIZE_MAX || m_rowPrimes[r].size() < m_rowPrimes[nRow].size())) nRow = r;
    std::vector<uint32_t> candidates = m_rowPrimes[nRow];
    std::vector<size_t> gains(candidates.size());
    // The gains are computed once, before any candidate is tried; they remain true because
    // Unchoose restores the counters after each one.
    for (size_t i = 0; i < candidates.size(); ++i) gains[i] = NewlyCovered(candidates[i]);
    std::vector<size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions rather than primes, since gains and candidates are matched by position;
    // equal gains keep the order of the prime list.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return gains[a] > gains[b]; });
    for (size_t i : order) {
      if (m_bGaveUp) return;
      Choose(candidates[i]);
      Search(nDepth + 1);
      Unchoose();
    }
  }
};

}  // namespace

CCover CoverOnRows(int nInputs, const std::vector<uint8_t>& rows, const std::vector<CImplicant>& primes,
                   uint64_t nNodeLimit) {
  CCoverSearch search(nInputs, rows, primes, nNodeLimit);
  return search.Run();
}
