// Printing with Qt's print dialogs. The printed page shows the canvas as the window
// shows it, painted by the canvas's circuit painter through a CQtDC on the printer's
// painter: the window's client rectangle, scaled as a whole to fit the page's printable
// area (a canvas taken pixel for pixel would come out a few centimetres wide on a
// 600 dpi printer). The editor's passing state (the carried symbol, the selection frame,
// a link being drawn) is not printed: the page shows the drawing.
#pragma once

#include <QPointer>
#include <QString>
#include <QTransform>

#include <memory>

#include "platform/geometry.h"
#include "platform/print_service.h"

class QPainter;
class QPrinter;
class QRectF;
class QWidget;
class CKestruneDoc;

class CQtPrinting : public CPrintService {
 public:
  // pOwner: the window that owns the dialogs; pCanvas: the widget whose client area is
  // printed. The page layout chosen in the dialogs lives in the settings of
  // strOrganization / strApplication.
  CQtPrinting(QWidget* pOwner, QWidget* pCanvas, CKestruneDoc& doc, const QString& strOrganization,
              const QString& strApplication);
  ~CQtPrinting() override;

  void PrintSetup() override;
  void Print() override;
  void PrintPreview() override;

  QPrinter& Printer() { return *m_pPrinter; }

  // Paints the canvas of the given client size on one page of the printer, which must be
  // ready to print (its output chosen). False when the printer cannot be started.
  static bool PrintCanvas(CKestruneDoc& doc, SIZE client, QPrinter& printer);
  // The same on any painter, into the page rectangle given in the painter's pixels.
  static void PaintCanvasOnPage(CKestruneDoc& doc, SIZE client, QPainter& painter, const QRectF& page);
  // Client pixels to page pixels: uniform, as large as the page allows, centred across
  // and at the top of the page. The identity for an empty client area.
  static QTransform CanvasToPage(SIZE client, const QRectF& page);

  // The page layout chosen in the dialogs, kept in the settings between runs; landscape
  // until the user chooses otherwise, as the canvas is wider than tall.
  void LoadPageLayout();
  void SavePageLayout();

 private:
  SIZE CanvasSize() const;
  void PrintPages(QPrinter* pPrinter);

  QPointer<QWidget> m_pOwner;
  QPointer<QWidget> m_pCanvas;
  CKestruneDoc& m_doc;
  QString m_strOrganization;
  QString m_strApplication;
  std::unique_ptr<QPrinter> m_pPrinter;
};
