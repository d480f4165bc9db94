// Turns the user manual's HTML source into Kestrune.pdf:
//   kestrune-manual-pdf SOURCE.html PICTURES_DIR OUT.pdf
// The source names its pictures by file name: the canvas pictures painted by
// kestrune-cli render into PICTURES_DIR, and "boton_ID.png" for the toolbar button of
// command ID, cut from the program's own toolbar pictures. Pages are A4 with their
// number at the foot, laid out by Qt's rich-text engine.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_resources.h"
#include "resources/ids.h"
#include "resources/menu_resource.h"

namespace {

// Every button of the three toolbars, enlarged so that it prints sharp, with the
// strip's transparent colour on white.
void AddToolBarButtons(QTextDocument& doc) {
  for (UINT nToolBar : {IDR_TOOLBAR_STANDARD, IDR_SYMBOL_PALETTE, IDR_TEXT_FORMAT}) {
    const TOOLBARDEF* pDef = FindToolBarResource(nToolBar);
    const QImage strip = LoadQtPicture(PICTURE_TOOLBAR, nToolBar);
    if (pDef == nullptr || strip.isNull()) continue;
    const QRgb transparent = strip.pixel(0, 0);
    for (size_t i = 0; i < pDef->buttons.size(); ++i) {
      const int nImage = GetToolBarImageIndex(*pDef, i);
      if (nImage < 0) continue;
      QImage button = strip.copy(nImage * pDef->sizeButton.cx, 0, pDef->sizeButton.cx, pDef->sizeButton.cy)
                          .convertToFormat(QImage::Format_RGB32);
      for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x)
          if (button.pixel(x, y) == transparent) button.setPixel(x, y, qRgb(255, 255, 255));
      doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("boton_%1.png").arg(pDef->buttons[i])),
                      button.scaled(button.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
  }
}

bool AddCanvasPictures(QTextDocument& doc, const QString& folder) {
  const QStringList names = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    const QImage image(QDir(folder).filePath(name));
    if (image.isNull()) {
      std::fprintf(stderr, "kestrune-manual-pdf: cannot read %s\n", qPrintable(name));
      return false;
    }
    doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Usage: kestrune-manual-pdf SOURCE.html PICTURES_DIR OUT.pdf\n");
    return 64;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);

  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "kestrune-manual-pdf: cannot read %s\n", argv[1]);
    return 1;
  }
  QTextDocument doc;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  doc.setDefaultFont(font);
  AddToolBarButtons(doc);
  if (!AddCanvasPictures(doc, QString::fromLocal8Bit(argv[2]))) return 1;
  doc.setHtml(QString::fromUtf8(source.readAll()));

  {
    QPdfWriter writer(QString::fromLocal8Bit(argv[3]));
    // Each language's manual names itself in its <title>.
    writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(QStringLiteral("Kestrune"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    doc.print(&writer);  // 2 cm margins and the page numbers
  }
  if (!QFile::exists(QString::fromLocal8Bit(argv[3]))) {
    std::fprintf(stderr, "kestrune-manual-pdf: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
