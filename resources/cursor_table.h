// The cursors' hot spots: the pixel of the 32 x 32 picture that points.
#pragma once

#include "platform/geometry.h"

struct CURSORDEF {
  UINT nId;
  POINT ptHotSpot;  // from the top-left corner of the picture
};

// nullptr when no cursor has that id.
const CURSORDEF* FindCursorResource(UINT nId);
