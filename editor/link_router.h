#pragma once

#include "platform/dc.h"
#include "platform/geometry.h"

// Links run in the channels along the even grid lines (x = 30 + 61·i, y = 25 + 51·j).
// Links that share a channel during one paint are spread into lanes 6 pixels apart:
// these counters say how many links took each channel since the paint began.
constexpr int LINK_COLUMN_CHANNELS = 33;
constexpr int LINK_ROW_CHANNELS = 39;
extern int g_nColumnLanes[LINK_COLUMN_CHANNELS];
extern int g_nRowLanes[LINK_ROW_CHANNELS];

// Clears every lane counter; the canvas calls it at the start of every paint.
void ResetLinkLanes();

// Lane offset for a channel already taken c times: 0, -6, +6, -12, +12, ...
int LinkLaneOffset(int c);

// The six corners of the route from one contact to another. Takes lanes: the
// counters of the channels used are counted up.
void RouteLink(POINT from, POINT to, POINT out[6]);

// Routes and draws one link: black when selected, else red when nValue is nonzero
// and blue when it is 0; solid, 2 pixels wide. The previous pen is put back.
void DrawLink(CDC* pDC, int nValue, BOOL bSelected, POINT from, POINT to);
