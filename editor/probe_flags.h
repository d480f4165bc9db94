// The flags that probed outputs carry on the canvas: a short pole rising beside the
// contact and a yellow pennant with the name of the probe's row in the timing diagram.
#pragma once

#include "platform/dc.h"

class CTimingRecorder;

constexpr COLORREF PROBE_FLAG_COLOR = RGB(255, 230, 90);

// Every probe of the recorder, whether its row shows in the panel or is hidden, in
// drawing coordinates (the canvas's device context scaled as the circuit).
void PaintProbeFlags(CDC* pDC, const CTimingRecorder& recorder);
