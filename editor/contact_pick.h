// Picking a contact under the mouse at any zoom. The reach is given in window pixels as at
// 100 %; a contact within it in drawing units is picked as at 100 % (the first one in the
// circuit's order). On a zoomed-out canvas the same reach is larger in drawing units: only
// when nothing lies within it as at 100 % is the wider reach searched, so that a click
// beside one of two close contacts picks the same one at every zoom. A contactor's
// contacts are also picked anywhere on its ring, when no contact lies within the reach.
#pragma once

#include "platform/geometry.h"

class CDataModel;
class CLogicContact;
class CToolHost;

// The contactor's ring is 15 pixels across around its contacts.
constexpr unsigned CONTACTOR_RING_RADIUS = 8;

CLogicContact* PickOutputContact(const CDataModel& circuit, const CToolHost& host, unsigned nPixels, POINT pt);
CLogicContact* PickInputContact(const CDataModel& circuit, const CToolHost& host, unsigned nPixels, BOOL bFreeOnly,
                                POINT pt);
