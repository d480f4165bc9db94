/*
 * The first pass walks the rows in order, widens each ON row still uncovered into a cube, and
 * counts how many cubes reach each ON row. The second pass reads and lowers those counts to drop
 * redundant cubes, so it must follow the complete first pass. Survivors come back in the order
 * they were found.
 */
#include "model/heuristic_minimiser.h"

#include <algorithm>

#include "model/quine_mccluskey.h"

std::vector<CImplicant> HeuristicCover(int nInputs, const std::vector<uint8_t>& rows, size_t nTermLimit,
                                       bool& bTooLarge) {
  bTooLarge = false;
  const uint32_t nAll = static_cast<uint32_t>((uint64_t{1} << nInputs) - 1);
  std::vector<uint8_t> covered(rows.size(), 0);  // chosen implicants covering each ON row
  std::vector<CImplicant> cover;
  for (uint32_t nRow = 0; nRow < rows.size(); ++nRow) {
    if (rows[nRow] != ROW_ON || covered[nRow]) continue;
    CImplicant cube{nRow, nAll};
    // Free the bits from the most significant input on: the half the free bit adds must
    // hold no OFF row.
    for (int b = nInputs - 1; b >= 0; --b) {
      const uint32_t nBit = uint32_t{1} << b;
      // The cube itself holds no OFF row, so only its mirrored half needs testing. With two inputs
      // and rows 1 and 3 ON, 0 and 2 OFF, row 3 frees bit 1 (row 1 passes) and keeps bit 0 (rows 0
      // and 2 fail).
      const CImplicant other{(cube.m_nValue ^ nBit) & (cube.m_nCare), cube.m_nCare};
      const bool bAllowed = ForEachCoveredRow(other, nInputs, [&](uint32_t r) { return rows[r] != ROW_OFF; });
      if (!bAllowed) continue;
      cube.m_nCare &= ~nBit;
      cube.m_nValue &= ~nBit;
    }
    ForEachCoveredRow(cube, nInputs, [&](uint32_t r) {
      if (rows[r] == ROW_ON && covered[r] < 255) ++covered[r];
      return true;
    });
    cover.push_back(cube);
    if (cover.size() > nTermLimit) {
      bTooLarge = true;
      return {};
    }
  }
  // Drop the implicants that only cover rows others cover too, smallest first.
  std::vector<size_t> order(cover.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return cover[a].LiteralCount() > cover[b].LiteralCount(); });
  std::vector<bool> kept(cover.size(), true);
  for (size_t i : order) {
    // A count of 255 may stand for more, so a row that reached it blocks the removal.
    const bool bRedundant = ForEachCoveredRow(
        cover[i], nInputs, [&](uint32_t r) { return rows[r] != ROW_ON || (covered[r] > 1 && covered[r] < 255); });
    if (!bRedundant) continue;
    kept[i] = false;
    // Lowering the counts at once keeps two cubes from each relying on the other for the same row.
    ForEachCoveredRow(cover[i], nInputs, [&](uint32_t r) {
      if (rows[r] == ROW_ON) --covered[r];
      return true;
    });
  }
  std::vector<CImplicant> result;
  for (size_t i = 0; i < cover.size(); ++i)
    if (kept[i]) result.push_back(cover[i]);
  return result;
}
