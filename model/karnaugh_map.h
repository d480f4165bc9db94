// The layout of a Karnaugh map of 2 to 6 inputs and where its groups fall.
//
// Rows and columns go in Gray code, so that neighbours differ in one input. Up to four
// inputs there is one map: the first half of the inputs (rounded down) along the rows,
// the rest along the columns. Five inputs give two 4 x 4 maps side by side, one for each
// value of the first input; six give four, the first two inputs choosing the map (the
// second along the maps' columns). A group is an implicant: on each map it covers it is
// one rectangle, or up to four pieces when it wraps around the map's edges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/implicant.h"

constexpr int KARNAUGH_MIN_INPUTS = 2;
constexpr int KARNAUGH_MAX_INPUTS = 6;

// A piece of a group: on map nMap, nRows x nColumns cells from (nRow, nColumn).
struct CMapRect {
  int m_nMap = 0;
  int m_nRow = 0;
  int m_nColumn = 0;
  int m_nRows = 1;
  int m_nColumns = 1;
  bool operator==(const CMapRect&) const = default;
};

class CKarnaughMap {
 public:
  // Inputs outside 2..6 give a map with no cells (IsValid false).
  explicit CKarnaughMap(int nInputs);

  bool IsValid() const { return m_nInputs >= KARNAUGH_MIN_INPUTS && m_nInputs <= KARNAUGH_MAX_INPUTS; }
  int InputCount() const { return m_nInputs; }
  // The maps and how they stand: MapColumns() side by side, as many rows of them as needed.
  int MapCount() const { return 1 << m_nMapInputs; }
  int MapColumns() const { return m_nMapInputs == 0 ? 1 : 2; }
  int Rows() const { return 1 << m_nRowInputs; }
  int Columns() const { return 1 << m_nColumnInputs; }
  // Which inputs choose the map, run along the rows and along the columns (input numbers).
  int FirstRowInput() const { return m_nMapInputs; }
  int RowInputs() const { return m_nRowInputs; }
  int FirstColumnInput() const { return m_nMapInputs + m_nRowInputs; }
  int ColumnInputs() const { return m_nColumnInputs; }
  int MapInputs() const { return m_nMapInputs; }

  // The truth-table row of a cell.
  uint32_t TableRow(int nMap, int nRow, int nColumn) const;
  // The inputs' values along a row or column, first input first ("01", "11"...).
  std::string RowCode(int nRow) const { return GrayCode(nRow, m_nRowInputs); }
  std::string ColumnCode(int nColumn) const { return GrayCode(nColumn, m_nColumnInputs); }
  // The values of the inputs that choose the map ("1", "01").
  std::string MapCode(int nMap) const;

  // The pieces of the group on every map it covers.
  std::vector<CMapRect> GroupRects(const CImplicant& group) const;

 private:
  int m_nInputs;
  int m_nMapInputs = 0;
  int m_nRowInputs = 0;
  int m_nColumnInputs = 0;

  static std::string GrayCode(int nIndex, int nBits);
  // The row bits that nValue (nBits wide) gives inputs nFirst onwards.
  uint32_t RowBits(uint32_t nValue, int nFirst, int nBits) const;
};
