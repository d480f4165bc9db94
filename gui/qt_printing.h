// Printing with Qt's print dialogs. The printed pages show the whole drawing, painted by
// the canvas's circuit painter through a CQtDC on the printer's painter: fitted to one
// page, or at its actual size (a drawing unit a screen pixel of 1/96 inch) over as many
// pages as it needs. The choice is offered in the print dialog and the preview's tool bar
// and kept in the settings. The editor's passing state (the carried symbol, the selection
// frame, a link being drawn) is not printed: the pages show the drawing.
#pragma once

#include <QPointer>
#include <QString>

#include <memory>

#include "editor/print_pages.h"
#include "platform/geometry.h"
#include "platform/print_service.h"
#include "platform/qt/qt_settings_store.h"

class QPainter;
class QPrinter;
class QRectF;
class QWidget;
class CKestruneDoc;

class CQtPrinting : public CPrintService {
 public:
  // pOwner: the window that owns the dialogs. The page layout and the scale chosen in the
  // dialogs live in the settings of strOrganization / strApplication.
  CQtPrinting(QWidget* pOwner, CKestruneDoc& doc, const QString& strOrganization, const QString& strApplication);
  ~CQtPrinting() override;

  void PrintSetup() override;
  void Print() override;
  void PrintPreview() override;

  QPrinter& Printer() { return *m_pPrinter; }

  // The pages of the document's whole drawing on the printer's printable area.
  static CPrintPages LayOutPages(const CKestruneDoc& doc, const QPrinter& printer, EPrintScale scale);
  // Prints the pages nFrom to nTo (1-based; 0 for both: all of them) on the printer, which
  // must be ready to print (its output chosen). False when the printer cannot be started.
  static bool PrintDrawing(CKestruneDoc& doc, QPrinter& printer, EPrintScale scale, int nFrom = 0, int nTo = 0);
  // Page nPage of the layout on any painter, into the printable area rcPage given in the
  // painter's pixels.
  static void PaintPage(CKestruneDoc& doc, const CPrintPages& pages, int nPage, QPainter& painter,
                        const QRectF& rcPage);

  EPrintScale GetScale() const { return m_scale; }
  void SetScale(EPrintScale scale);

  // The page layout chosen in the dialogs, kept in the settings between runs; landscape
  // until the user chooses otherwise, as the canvas is wider than tall.
  void LoadPageLayout();
  void SavePageLayout();

 private:
  void PrintPages(QPrinter* pPrinter);

  QPointer<QWidget> m_pOwner;
  CKestruneDoc& m_doc;
  QString m_strOrganization;
  QString m_strApplication;
  CQtSettingsStore m_settings;
  EPrintScale m_scale = EPrintScale::FitToPage;
  std::unique_ptr<QPrinter> m_pPrinter;
};
