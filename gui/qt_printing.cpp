#include "gui/qt_printing.h"

#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QWidget>

#include <algorithm>

#include "document/kestrune_doc.h"
#include "editor/circuit_painter.h"
#include "platform/qt/qt_dc.h"

namespace {

const char* const kPageGroup = "Impresion";

}  // namespace

CQtPrinting::CQtPrinting(QWidget* pOwner, QWidget* pCanvas, CKestruneDoc& doc, const QString& strOrganization,
                         const QString& strApplication)
    : m_pOwner(pOwner),
      m_pCanvas(pCanvas),
      m_doc(doc),
      m_strOrganization(strOrganization),
      m_strApplication(strApplication),
      m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  LoadPageLayout();
}

CQtPrinting::~CQtPrinting() = default;

QTransform CQtPrinting::CanvasToPage(SIZE client, const QRectF& page) {
  if (client.cx <= 0 || client.cy <= 0 || page.width() <= 0 || page.height() <= 0) return {};
  const double scale = std::min(page.width() / client.cx, page.height() / client.cy);
  const double dx = page.left() + (page.width() - client.cx * scale) / 2;
  return QTransform(scale, 0, 0, scale, dx, page.top());
}

void CQtPrinting::PaintCanvasOnPage(CKestruneDoc& doc, SIZE client, QPainter& painter, const QRectF& page) {
  if (client.cx <= 0 || client.cy <= 0) return;
  painter.save();
  painter.setTransform(CanvasToPage(client, page), true);
  painter.setClipRect(QRect(0, 0, client.cx, client.cy), Qt::IntersectClip);
  {
    CQtDC dc(&painter);
    PaintDocumentCanvas(&dc, doc, RECT{0, 0, client.cx, client.cy});
  }
  painter.restore();
}

bool CQtPrinting::PrintCanvas(CKestruneDoc& doc, SIZE client, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  PaintCanvasOnPage(doc, client, painter, QRectF(0, 0, printer.width(), printer.height()));
  return painter.end();
}

SIZE CQtPrinting::CanvasSize() const {
  if (m_pCanvas.isNull()) return SIZE{0, 0};
  return SIZE{m_pCanvas->width(), m_pCanvas->height()};
}

void CQtPrinting::PrintPages(QPrinter* pPrinter) {
  pPrinter->setDocName(QString::fromStdString(m_doc.GetTitle()));
  if (!PrintCanvas(m_doc, CanvasSize(), *pPrinter))
    QMessageBox::warning(m_pOwner.data(), QStringLiteral("Kestrune"),
                         QStringLiteral("No se pudo imprimir el documento."));
}

void CQtPrinting::PrintSetup() {
  QPageSetupDialog dialog(m_pPrinter.get(), m_pOwner.data());
  if (dialog.exec() == QDialog::Accepted) SavePageLayout();
}

void CQtPrinting::Print() {
  QPrintDialog dialog(m_pPrinter.get(), m_pOwner.data());
  // One page: no ranges to choose.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  if (dialog.exec() != QDialog::Accepted) return;
  SavePageLayout();
  PrintPages(m_pPrinter.get());
}

void CQtPrinting::PrintPreview() {
  QPrintPreviewDialog dialog(m_pPrinter.get(), m_pOwner.data());
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [this](QPrinter* pPrinter) { PrintPages(pPrinter); });
  dialog.exec();
  SavePageLayout();  // the preview's own page setup counts too
}

void CQtPrinting::LoadPageLayout() {
  QSettings settings(m_strOrganization, m_strApplication);
  settings.beginGroup(QLatin1String(kPageGroup));
  QPageLayout layout = m_pPrinter->pageLayout();
  layout.setOrientation(settings.value(QStringLiteral("Vertical"), false).toBool() ? QPageLayout::Portrait
                                                                                   : QPageLayout::Landscape);
  const QSizeF size(settings.value(QStringLiteral("AnchoMm"), 0.0).toDouble(),
                    settings.value(QStringLiteral("AltoMm"), 0.0).toDouble());
  if (size.width() > 0 && size.height() > 0) layout.setPageSize(QPageSize(size, QPageSize::Millimeter));
  const QVariant margins = settings.value(QStringLiteral("MargenesMm"));
  if (margins.isValid()) {
    const QStringList parts = margins.toString().split(QLatin1Char(','));
    if (parts.size() == 4) {
      layout.setUnits(QPageLayout::Millimeter);
      layout.setMargins(QMarginsF(parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble()));
    }
  }
  m_pPrinter->setPageLayout(layout);
}

void CQtPrinting::SavePageLayout() {
  const QPageLayout layout = m_pPrinter->pageLayout();
  const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  QSettings settings(m_strOrganization, m_strApplication);
  settings.beginGroup(QLatin1String(kPageGroup));
  settings.setValue(QStringLiteral("Vertical"), layout.orientation() == QPageLayout::Portrait);
  settings.setValue(QStringLiteral("AnchoMm"), size.width());
  settings.setValue(QStringLiteral("AltoMm"), size.height());
  settings.setValue(
      QStringLiteral("MargenesMm"),
      QStringLiteral("%1,%2,%3,%4").arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom()));
}
