// Painting a document's drawing into a picture file without a window, with the circuit
// painter the canvas uses (as the selection tool shows it: nothing carried, no selection
// frame): PNG through a Qt image, SVG through Qt's SVG generator. Plain C++ interface:
// the command-line program calls it without including Qt.
#pragma once

#include <string>

#include "platform/geometry.h"

class CDataModel;
class CKestruneDoc;

enum class EPictureFormat { Png, Svg };

// Makes sure a GUI application object exists (fonts and pictures need one); without a
// platform chosen by the environment it runs offscreen.
void EnsureGuiApplication();

// Paints the canvas of the given client size and writes it as PNG. False with a reason
// in *pError when the picture cannot be made or written.
bool RenderCircuitToPng(CKestruneDoc& doc, SIZE size, const std::string& outPath, std::string* pError);
// The same for the area rcArea of the drawing at 100 % (its top-left corner at the
// picture's), e.g. the whole canvas.
bool RenderCircuitAreaToPng(CKestruneDoc& doc, const RECT& rcArea, const std::string& outPath, std::string* pError);
// The canvas of the given client size, or an area of the drawing, in either format.
bool RenderCircuit(CKestruneDoc& doc, SIZE size, EPictureFormat format, const std::string& outPath,
                   std::string* pError);
bool RenderCircuitArea(CKestruneDoc& doc, const RECT& rcArea, EPictureFormat format, const std::string& outPath,
                       std::string* pError);
// The drawing's whole canvas: every symbol with the canvas's margin, from the origin (or
// from further left and up when the drawing reaches there); empty for an empty drawing.
RECT WholeDrawingArea(const CKestruneDoc& doc);

// The picture "Exportar imagen" writes: the selected symbols with the links between them
// when anything is selected (framed on them with the canvas's margin on every side), else
// the whole drawing; at 100 %, in the format the file name's extension names (".svg",
// any other a PNG). False with a reason in *pError when there is nothing to export or the
// file cannot be written.
bool ExportDrawingPicture(CKestruneDoc& doc, const std::string& outPath, std::string* pError);
// The format a file name's extension names: ".svg" (in any case) is SVG, anything else PNG.
EPictureFormat PictureFormatOf(const std::string& path);
// The area a picture of a drawing's selected symbols shows: their extent with the canvas's
// margin on every side; empty when nothing is selected.
RECT SelectionPictureArea(const CDataModel& selection);
