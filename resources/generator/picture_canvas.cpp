/*
 * Supplies the surfaces, fonts and file output behind the drawing functions, holding no state
 * between calls. A drawing starts on a transparent ARGB surface, which keeps edge coverage in its
 * alpha while the painter works. Bitmaps and strips then pass through the flattening, which needs
 * that alpha to part drawing from background; saving comes last.
 */
#include "resources/generator/picture_canvas.h"

#include <QDir>
#include <cstdio>

namespace picgen {

QImage NewSurface(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

QImage FlattenToColourKey(const QImage& argb, const QColor& key, const QColor& matte) {
  // Below this coverage a pixel reads as background; above it, as part of the drawing.
  constexpr int kOpaqueFrom = 80;
  const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
  QImage out(src.size(), QImage::Format_RGB32);
  const QRgb keyRgb = key.rgb();
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      const QRgb p = src.pixel(x, y);
      const int a = qAlpha(p);
      if (a < kOpaqueFrom) {
        out.setPixel(x, y, keyRgb);
        continue;
      }
      auto blend = [a](int c, int m) { return (c * a + m * (255 - a) + 127) / 255; };
      int r = blend(qRed(p), matte.red());
      int g = blend(qGreen(p), matte.green());
      int b = blend(qBlue(p), matte.blue());
      // One step of green is enough to differ from the key: silver (192, 192, 192) becomes (192,
      // 191, 192), and pure red gets a green of 1.
      if (qRgb(r, g, b) == keyRgb) g = g > 0 ? g - 1 : 1;  // stay visible
      out.setPixel(x, y, qRgb(r, g, b));
    }
  }
  out.setPixel(0, 0, keyRgb);
  return out;
}

void MapSymbolCoordinates(QPainter& painter, const QImage& image, const QRectF& boundsRelative) {
  painter.scale(image.width() / boundsRelative.width(), image.height() / boundsRelative.height());
  painter.translate(-boundsRelative.left() + 0.5, -boundsRelative.top() + 0.5);
}

QFont PixelFont(int pixelSize, bool bBold, const char* family) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelSize);
  font.setBold(bBold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

bool SavePicture(const QImage& image, const QString& folder, const QString& fileName) {
  // The result is not looked at here, since a folder that could not be made shows up as a failed
  // save.
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + fileName;
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace picgen
