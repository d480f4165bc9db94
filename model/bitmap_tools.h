#pragma once

#include "platform/dc.h"
#include "platform/geometry.h"

// A symbol picture with its two masked, stretched blits. The device context does the
// pixel work; a rectangle given reversed mirrors the picture along that axis.
class CBitmapTools : public CBitmap {
 public:
  // Loads the picture resource nId through pDC; FALSE when there is no such picture.
  BOOL LoadBitmap(CDC* pDC, int nId);
  // The picture itself, its top-left pixel's colour transparent.
  void DrawTransparent(CDC* pDC, RECT rect) const;
  // The picture's shape in solid black, its top-left pixel's colour transparent.
  void DrawSilhouette(CDC* pDC, RECT rect) const;
};
