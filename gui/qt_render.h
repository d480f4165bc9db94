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
