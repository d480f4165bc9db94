// The picture that travels with a copied circuit: framed on what it paints, its symbols
// and the links between them, with the same white margin on every side.
#pragma once

#include "platform/geometry.h"

class CDataModel;

constexpr int CLIPBOARD_PICTURE_MARGIN = 20;

// What the copied circuit paints (its symbols' pictures and contact dots, its links as
// routed on a fresh paint, with the pen's reach), widened by CLIPBOARD_PICTURE_MARGIN on
// every side; empty for an empty circuit.
RECT ClipboardPictureFrame(const CDataModel& copy);
