// kestrune-picture-generator: draws every picture resource listed in the picture table
// and writes it as a PNG file into the given folder (default: resources/pictures of the
// source tree). Exits non-zero when a picture is missing, has the wrong size or cannot
// be written.
#include <QGuiApplication>
#include <cstdio>

#include "resources/generator/picture_canvas.h"
#include "resources/generator/pictures.h"
#include "resources/picture_table.h"

int main(int argc, char** argv) {
  // Fonts need a GUI application object, never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KESTRUNE_PICTURE_DIR);

  int nFailures = 0;
  for (const PICTUREDEF& def : GetPictureResources()) {
    QImage image;
    switch (def.nKind) {
      case PICTURE_BITMAP:
        image = picgen::DrawSymbolBitmap(def.nId);
        if (image.isNull()) image = picgen::DrawLogoBitmap(def.nId);
        break;
      case PICTURE_ICON: image = picgen::DrawIconPicture(def.nId); break;
      case PICTURE_CURSOR: image = picgen::DrawCursorPicture(def.nId); break;
      case PICTURE_TOOLBAR: image = picgen::DrawToolBarStrip(def.nId); break;
    }
    const std::string name = GetPictureFileName(def.nKind, def.nId);
    if (image.isNull() || image.width() != def.size.cx || image.height() != def.size.cy) {
      std::fprintf(stderr, "%s: no picture of %dx%d drawn\n", name.c_str(), def.size.cx, def.size.cy);
      ++nFailures;
      continue;
    }
    if (!picgen::SavePicture(image, folder, QString::fromStdString(name))) ++nFailures;
  }
  std::printf("%zu pictures, %d failed\n", GetPictureResources().size(), nFailures);
  return nFailures == 0 ? 0 : 1;
}
