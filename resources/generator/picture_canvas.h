// Shared tools of the picture generator: a transparent drawing surface, the colour-key
// flattening that bitmaps and toolbar strips need, and a painter set up in a symbol's
// own coordinates.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace picgen {

inline const QColor kSilver(192, 192, 192);
inline const QColor kKeyRed(255, 0, 0);
inline const QColor kCanvasWhite(255, 255, 255);
inline const QColor kBarFace(240, 240, 240);
inline const QColor kGateYellow(255, 255, 0);

// A fully transparent ARGB surface.
QImage NewSurface(int w, int h);

// Turns an antialiased ARGB drawing into a colour-keyed RGB picture: nearly transparent
// pixels become the key, the others are blended over the matte (the colour the picture
// will mostly be seen on) and made opaque. No opaque pixel ever equals the key by
// accident, and the top-left pixel is always the key.
QImage FlattenToColourKey(const QImage& argb, const QColor& key, const QColor& matte);

// Sets the painter up so that symbol coordinates (centre at 0, 0, the bounds given
// relative to it) land where the picture will be stretched into the symbol's bounds.
// After this, (x, y) is the centre of the canvas pixel at offset (x, y) from the anchor,
// which is where a contact at (x, y) paints its dot.
void MapSymbolCoordinates(QPainter& painter, const QImage& image, const QRectF& boundsRelative);

// A font of the given pixel size from the faces the generator relies on.
QFont PixelFont(int pixelSize, bool bBold = false, const char* family = "Liberation Sans");

// Writes the picture, reporting failure on stderr; returns false on failure.
bool SavePicture(const QImage& image, const QString& folder, const QString& fileName);

}  // namespace picgen
