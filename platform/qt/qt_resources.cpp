/*
 * Loads embedded pictures and cursors by kind and id. Decoding goes through LoadQtPicture, which
 * registers the resources first, so callers need no set-up call.
 */
#include "platform/qt/qt_resources.h"

#include <QPixmap>

#include "platform/window.h"
#include "resources/cursor_table.h"

#ifdef KESTRUNE_HAS_PICTURES
// Declared outside any namespace, as the resource compiler defines it.
static void RegisterPictureResources() { Q_INIT_RESOURCE(kestrune); }
#endif

void EnsureQtResources() {
#ifdef KESTRUNE_HAS_PICTURES
  // The initialiser of a local static runs once, even when several threads arrive together; later
  // calls do nothing.
  static const bool bRegistered = [] {
    RegisterPictureResources();
    return true;
  }();
  (void)bRegistered;
#endif
}

QString QtPicturePath(PICTURE_KIND nKind, UINT nId) {
  return QString::fromStdString(GetPictureResourcePath(nKind, nId));
}

QImage LoadQtPicture(PICTURE_KIND nKind, UINT nId) {
  EnsureQtResources();
  return QImage(QtPicturePath(nKind, nId));
}

QCursor LoadQtCursor(int nCursorId) {
  if (nCursorId == IDC_ARROW_CURSOR) return QCursor(Qt::ArrowCursor);
  const QImage image = LoadQtPicture(PICTURE_CURSOR, static_cast<UINT>(nCursorId));
  if (image.isNull()) return QCursor(Qt::ArrowCursor);
  // The hot spot is the centre unless the cursor table has an entry: a 32 x 32 picture without one
  // gets (16, 16).
  POINT ptHot{image.width() / 2, image.height() / 2};
  if (const CURSORDEF* pDef = FindCursorResource(static_cast<UINT>(nCursorId))) ptHot = pDef->ptHotSpot;
  return QCursor(QPixmap::fromImage(image), ptHot.x, ptHot.y);
}
