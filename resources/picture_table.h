// Every picture resource: its kind, id, pixel size, and how its transparency is given.
// Bitmaps and toolbar strips carry a colour key (the colour of their top-left pixel);
// cursors and icons carry an alpha channel. The Qt side finds the files under
// ":/pictures/" by the names GetPictureFileName gives.
#pragma once

#include <span>
#include <string>

#include "platform/geometry.h"

enum PICTURE_KIND { PICTURE_BITMAP, PICTURE_ICON, PICTURE_CURSOR, PICTURE_TOOLBAR };

struct PICTUREDEF {
  PICTURE_KIND nKind;
  UINT nId;
  SIZE size;        // pixels
  bool bAlphaMask;  // true: alpha channel; false: the top-left pixel's colour is transparent
};

std::span<const PICTUREDEF> GetPictureResources();

// nullptr when there is no such picture.
const PICTUREDEF* FindPictureResource(PICTURE_KIND nKind, UINT nId);

// "bitmap_314.png", "icon_128.png", "cursor_316.png", "toolbar_310.png".
std::string GetPictureFileName(PICTURE_KIND nKind, UINT nId);

// The Qt resource path, ":/pictures/" followed by the file name.
std::string GetPictureResourcePath(PICTURE_KIND nKind, UINT nId);
