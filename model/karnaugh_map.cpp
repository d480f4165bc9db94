/*
 * Translates between the cells of a Karnaugh map and truth-table rows. The constructor splits the
 * inputs into three consecutive ranges, for map, row and column, and RowBits places a value for
 * one range at that range's bits of the row number. TableRow joins the three parts, while
 * GroupRects tests an implicant against each part separately and combines the matches into
 * rectangles.
 */
#include "model/karnaugh_map.h"

namespace {

uint32_t Gray(uint32_t n) { return n ^ (n >> 1); }

// The stretches [start, start + length) of consecutive true entries, in order.
std::vector<std::pair<int, int>> Runs(const std::vector<bool>& in) {
  std::vector<std::pair<int, int>> runs;
  const int n = static_cast<int>(in.size());
  for (int i = 0; i < n;) {
    if (!in[static_cast<size_t>(i)]) {
      ++i;
      continue;
    }
    int j = i;
    while (j < n && in[static_cast<size_t>(j)]) ++j;
    runs.emplace_back(i, j - i);
    i = j;
  }
  return runs;
}

}  // namespace

CKarnaughMap::CKarnaughMap(int nInputs) : m_nInputs(nInputs) {
  if (!IsValid()) return;
  // Five inputs split into 1 map, 2 row and 2 column inputs; three split into 0, 1 and 2.
  m_nMapInputs = nInputs > 4 ? nInputs - 4 : 0;
  m_nRowInputs = (nInputs - m_nMapInputs) / 2;
  m_nColumnInputs = nInputs - m_nMapInputs - m_nRowInputs;
}

std::string CKarnaughMap::GrayCode(int nIndex, int nBits) {
  const uint32_t nCode = Gray(static_cast<uint32_t>(nIndex));
  std::string strCode;
  for (int b = nBits - 1; b >= 0; --b) strCode += ((nCode >> b) & 1) ? '1' : '0';
  return strCode;
}

// Plain binary, unlike the Gray-coded rows and columns: map 2 of four is "10".
std::string CKarnaughMap::MapCode(int nMap) const {
  std::string strCode;
  for (int b = m_nMapInputs - 1; b >= 0; --b) strCode += ((nMap >> b) & 1) ? '1' : '0';
  return strCode;
}

// Of five inputs, the value 2 on the two inputs from input 2 on sets only input 2, which is row
// bit 2, giving 4.
uint32_t CKarnaughMap::RowBits(uint32_t nValue, int nFirst, int nBits) const {
  uint32_t nRow = 0;
  for (int k = 0; k < nBits; ++k)  // input nFirst + k takes bit nBits - 1 - k of the value
    if ((nValue >> (nBits - 1 - k)) & 1) nRow |= uint32_t{1} << (m_nInputs - 1 - (nFirst + k));
  return nRow;
}

// With five inputs, map 1, row 2, column 3 gives 16 | 12 | 2 = 30, since Gray(2) is 3 and Gray(3)
// is 2.
uint32_t CKarnaughMap::TableRow(int nMap, int nRow, int nColumn) const {
  return RowBits(static_cast<uint32_t>(nMap), 0, m_nMapInputs) |
         RowBits(Gray(static_cast<uint32_t>(nRow)), FirstRowInput(), m_nRowInputs) |
         RowBits(Gray(static_cast<uint32_t>(nColumn)), FirstColumnInput(), m_nColumnInputs);
}

std::vector<CMapRect> CKarnaughMap::GroupRects(const CImplicant& group) const {
  std::vector<CMapRect> rects;
  if (!IsValid()) return rects;
  // The mask limits the comparison to one range's inputs, so each range can be judged on its own.
  auto agrees = [&](uint32_t nBits, uint32_t nMask) { return ((nBits ^ group.m_nValue) & group.m_nCare & nMask) == 0; };
  const uint32_t nMapMask = RowBits((1u << m_nMapInputs) - 1, 0, m_nMapInputs);
  const uint32_t nRowMask = RowBits((1u << m_nRowInputs) - 1, FirstRowInput(), m_nRowInputs);
  const uint32_t nColumnMask = RowBits((1u << m_nColumnInputs) - 1, FirstColumnInput(), m_nColumnInputs);
  std::vector<bool> rows(static_cast<size_t>(Rows())), columns(static_cast<size_t>(Columns()));
  for (int r = 0; r < Rows(); ++r)
    rows[static_cast<size_t>(r)] =
        agrees(RowBits(Gray(static_cast<uint32_t>(r)), FirstRowInput(), m_nRowInputs), nRowMask);
  for (int c = 0; c < Columns(); ++c)
    columns[static_cast<size_t>(c)] =
        agrees(RowBits(Gray(static_cast<uint32_t>(c)), FirstColumnInput(), m_nColumnInputs), nColumnMask);
  // Runs do not join across the edge: with four inputs, a group that needs only the last input to
  // be 0 matches columns 0 and 3, which gives two runs and so two pieces of 4 x 1 cells.
  const auto rowRuns = Runs(rows);
  const auto columnRuns = Runs(columns);
  for (int m = 0; m < MapCount(); ++m) {
    if (!agrees(RowBits(static_cast<uint32_t>(m), 0, m_nMapInputs), nMapMask)) continue;
    for (const auto& [nRow, nRows] : rowRuns)
      for (const auto& [nColumn, nColumns] : columnRuns) rects.push_back({m, nRow, nColumn, nRows, nColumns});
  }
  return rects;
}
