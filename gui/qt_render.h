// Painting a document's canvas into a picture file without a window, with the circuit
// painter the canvas uses (as the selection tool shows it: nothing carried, no selection
// frame). Plain C++
// interface: the command-line program calls it without including Qt.
#pragma once

#include <string>

#include "platform/geometry.h"

class CKestruneDoc;

// Makes sure a GUI application object exists (fonts and pictures need one); without a
// platform chosen by the environment it runs offscreen.
void EnsureGuiApplication();

// Paints the canvas of the given client size and writes it as PNG. False with a reason
// in *pError when the picture cannot be made or written.
bool RenderCircuitToPng(CKestruneDoc& doc, SIZE size, const std::string& outPath, std::string* pError);
// The same for the area rcArea of the drawing at 100 % (its top-left corner at the
// picture's), e.g. the whole canvas.
bool RenderCircuitAreaToPng(CKestruneDoc& doc, const RECT& rcArea, const std::string& outPath, std::string* pError);
// The drawing's whole canvas: every symbol with the canvas's margin, from the origin (or
// from further left and up when the drawing reaches there); empty for an empty drawing.
RECT WholeDrawingArea(const CKestruneDoc& doc);
