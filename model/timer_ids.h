// Every window timer of the program, with distinct ids even where they run on different
// windows, so that a message read in a trace or a debugger names one timer.
#pragma once

#include "platform/geometry.h"

constexpr UINT TIMER_EVALUATE = 1313;       // the simulation clock: one logic step every delay
constexpr UINT TIMER_PULSE = 1414;          // the simulation clock: pulse generators count 100 ms ticks
constexpr UINT TIMER_ANTS = 1515;           // the view: the selection frame crawls every 50 ms
constexpr UINT TIMER_POPUP_REFRESH = 1616;  // the macro viewer repaints its inner circuit
constexpr UINT TIMER_AUTOSCROLL = 1717;     // the view scrolls toward something carried at an edge
