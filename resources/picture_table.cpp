/*
 * Lists the program's pictures in one fixed table and builds the names their PNG files go by. The
 * table is made on first use, and the toolbar strips in it take their size from the toolbar
 * definitions, so a button added there widens the strip expected here. Lookups by kind and id
 * point into that table, while file names and resource paths are worked out from kind and id
 * alone.
 */
#include "resources/picture_table.h"

#include <vector>

#include "resources/ids.h"
#include "resources/menu_resource.h"

namespace {

// The width is the button width times the number of non-separator buttons: 10 buttons of 16 pixels
// and 2 separators make 160. The id must belong to a toolbar, as its definition is read at once.
PICTUREDEF ToolBarStrip(UINT nToolBar) {
  const TOOLBARDEF* pToolBar = FindToolBarResource(nToolBar);
  const SIZE sizeButton = pToolBar->sizeButton;
  return {PICTURE_TOOLBAR, nToolBar, {sizeButton.cx * GetToolBarImageCount(*pToolBar), sizeButton.cy}, false};
}

const std::vector<PICTUREDEF>& Pictures() {
  // Built once and const from then on, so the pointers and spans given out stay valid while the
  // program runs.
  static const std::vector<PICTUREDEF> kPictures{
      // Symbol pictures; AND and NOT are one pixel larger than the other gates.
      {PICTURE_BITMAP, IDB_AND, {61, 51}, false},
      {PICTURE_BITMAP, IDB_NAND, {60, 50}, false},
      {PICTURE_BITMAP, IDB_NOT, {61, 51}, false},
      {PICTURE_BITMAP, IDB_OR, {60, 50}, false},
      {PICTURE_BITMAP, IDB_NOR, {60, 50}, false},
      {PICTURE_BITMAP, IDB_XOR, {60, 50}, false},
      {PICTURE_BITMAP, IDB_DATA, {61, 51}, false},
      {PICTURE_BITMAP, IDB_ENCODER4, {61, 51}, false},
      {PICTURE_BITMAP, IDB_DECODER4, {61, 51}, false},
      {PICTURE_BITMAP, IDB_PULSE, {61, 51}, false},
      {PICTURE_BITMAP, IDB_ENCODER8, {91, 91}, false},
      {PICTURE_BITMAP, IDB_MACRO, {91, 91}, false},
      {PICTURE_BITMAP, IDB_CONTACTOR, {61, 51}, false},
      // About box logos.
      {PICTURE_BITMAP, IDB_LOGO_INSTITUTION, {96, 64}, false},
      {PICTURE_BITMAP, IDB_LOGO_DEPARTMENT, {48, 48}, false},
      {PICTURE_BITMAP, IDB_LOGO_MAKER, {128, 40}, false},
      {PICTURE_ICON, IDI_APPLICATION_ICON, {32, 32}, true},
      {PICTURE_ICON, IDI_ALARM_CLOCK, {32, 32}, true},
      {PICTURE_CURSOR, IDC_CURSOR_FORBIDDEN, {32, 32}, true},
      {PICTURE_CURSOR, IDC_CURSOR_DELETE, {32, 32}, true},
      {PICTURE_CURSOR, IDC_CURSOR_LINK_FROM, {32, 32}, true},
      {PICTURE_CURSOR, IDC_CURSOR_LINK_TO, {32, 32}, true},
      {PICTURE_CURSOR, IDC_CURSOR_COPY, {32, 32}, true},
      {PICTURE_CURSOR, IDC_CURSOR_PROBE, {32, 32}, true},
      // Toolbar strips: one image per button of the command table, side by side.
      ToolBarStrip(IDR_TOOLBAR_STANDARD),
      ToolBarStrip(IDR_SYMBOL_PALETTE),
      ToolBarStrip(IDR_TEXT_FORMAT),
  };
  return kPictures;
}

const char* KindPrefix(PICTURE_KIND nKind) {
  switch (nKind) {
    case PICTURE_BITMAP: return "bitmap_";
    case PICTURE_ICON: return "icon_";
    case PICTURE_CURSOR: return "cursor_";
    case PICTURE_TOOLBAR: return "toolbar_";
  }
  // Reached only by a value outside the enumerators.
  return "picture_";
}

}  // namespace

std::span<const PICTUREDEF> GetPictureResources() { return Pictures(); }

const PICTUREDEF* FindPictureResource(PICTURE_KIND nKind, UINT nId) {
  for (const PICTUREDEF& picture : Pictures()) {
    // Both must match, so the same id may stand once in each kind.
    if (picture.nKind == nKind && picture.nId == nId) return &picture;
  }
  return nullptr;
}

std::string GetPictureFileName(PICTURE_KIND nKind, UINT nId) {
  return KindPrefix(nKind) + std::to_string(nId) + ".png";
}

std::string GetPictureResourcePath(PICTURE_KIND nKind, UINT nId) {
  return ":/pictures/" + GetPictureFileName(nKind, nId);
}
