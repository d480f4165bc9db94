/*
 * Loads a picture into its own CBitmap base through a device context, and draws nothing while it
 * holds none.
 */
#include "model/bitmap_tools.h"

BOOL CBitmapTools::LoadBitmap(CDC* pDC, int nId) {
  static_cast<CBitmap&>(*this) = pDC->LoadBitmap(nId);
  return IsNull() ? FALSE : TRUE;
}

void CBitmapTools::DrawTransparent(CDC* pDC, RECT rect) const {
  if (IsNull()) return;
  pDC->DrawTransparent(*this, rect);
}

void CBitmapTools::DrawSilhouette(CDC* pDC, RECT rect) const {
  if (IsNull()) return;
  pDC->DrawSilhouette(*this, rect);
}
