#pragma once

#include <array>

#include "platform/dc.h"
#include "platform/geometry.h"

// Links run in the channels along the even grid lines (x = 30 + 61·i, y = 25 + 51·j).
constexpr int LINK_COLUMN_CHANNELS = 33;
constexpr int LINK_ROW_CHANNELS = 39;

// Links that share a channel during one paint are spread into lanes 6 pixels apart. The
// lanes belong to one paint: every paint (the canvas, the macro viewer, a printed page)
// starts with its own, so no picture shifts the links of another.
class CLinkLanes {
 public:
  // How many links took a channel so far.
  int ColumnTaken(int nColumn) const { return m_nColumns.at(static_cast<size_t>(nColumn)); }
  int RowTaken(int nRow) const { return m_nRows.at(static_cast<size_t>(nRow)); }
  int TotalColumnsTaken() const;
  int TotalRowsTaken() const;

  // The coordinate of the next free lane of a channel (indices outside the tables use
  // the nearest channel), which is taken.
  int TakeColumnLane(int nColumn);
  int TakeRowLane(int nRow);

 private:
  std::array<int, LINK_COLUMN_CHANNELS> m_nColumns{};
  std::array<int, LINK_ROW_CHANNELS> m_nRows{};
};

// Lane offset for a channel already taken c times: 0, -6, +6, -12, +12, ...
int LinkLaneOffset(int c);

// The six corners of the route from one contact to another. Takes lanes: the
// counters of the channels used are counted up.
void RouteLink(CLinkLanes& lanes, POINT from, POINT to, POINT out[6]);

// Routes and draws one link: black when selected, else red when nValue is nonzero
// and blue when it is 0; solid, 2 pixels wide. The previous pen is put back.
void DrawLink(CDC* pDC, CLinkLanes& lanes, int nValue, BOOL bSelected, POINT from, POINT to);
// Draws a link already routed, as DrawLink does.
void DrawRoutedLink(CDC* pDC, int nValue, BOOL bSelected, const POINT route[6]);
