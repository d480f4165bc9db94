// The drawings, one function per picture kind; each returns the finished picture at
// the size the picture table gives, or a null image for an id it does not know.
#pragma once

#include <QImage>

#include "platform/geometry.h"

namespace picgen {

QImage DrawSymbolBitmap(UINT nId);   // symbol_pictures.cpp
QImage DrawLogoBitmap(UINT nId);     // cursor_icon_pictures.cpp
QImage DrawIconPicture(UINT nId);    // cursor_icon_pictures.cpp
QImage DrawCursorPicture(UINT nId);  // cursor_icon_pictures.cpp
QImage DrawToolBarStrip(UINT nId);   // toolbar_pictures.cpp

}  // namespace picgen
