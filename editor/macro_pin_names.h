// The names of a macro's pins where the user sees them: as the tool tip of a placed
// macro's pin on the canvas, and beside the pins' contactors in the macro viewer.
#pragma once

#include <string>

#include "platform/geometry.h"

class CDataModel;
class CDC;
class CMacroSymbol;

// The name of the placed macro's pin whose dot holds ptDrawing; empty when no named pin does.
std::string MacroPinNameAt(const CDataModel& circuit, POINT ptDrawing);

// Writes each named pin's name inside the macro's frame beside its contactor: an input's
// to the contactor's right, an output's to its left. Nothing for a macro without names.
void PaintMacroPinNames(CDC* pDC, const CMacroSymbol& macro);
