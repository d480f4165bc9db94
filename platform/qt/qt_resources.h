// The pictures embedded with the Qt resource system (resources/*.qrc): paths by kind and
// id, and the one-time registration that a static library needs before they can be read.
#pragma once

#include <QCursor>
#include <QImage>
#include <QString>

#include "resources/picture_table.h"

// Registers the embedded pictures with Qt; safe to call any number of times.
void EnsureQtResources();

// ":/pictures/bitmap_314.png" and the like.
QString QtPicturePath(PICTURE_KIND nKind, UINT nId);

// The picture file decoded, or a null image when there is none.
QImage LoadQtPicture(PICTURE_KIND nKind, UINT nId);

// The cursor of a cursor resource with its hot spot; the arrow for IDC_ARROW_CURSOR and
// for ids that have no picture.
QCursor LoadQtCursor(int nCursorId);
