/*
 * Prints the drawing, shows its preview and keeps the print choices between runs. Print and
 * PrintPreview share one QPrinter and both end in PrintPages, which picks the page range and calls
 * PrintDrawing; that lays the pages out and paints them one at a time with PaintPage. The page
 * layout lives in the printer and the scale in m_scale. LoadPageLayout restores both at
 * construction, SetScale stores the scale at once, and SavePageLayout copies the printer's layout
 * to the settings after a dialog has changed it.
 */
#include "gui/qt_printing.h"

#include <QActionGroup>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "document/kestrune_doc.h"
#include "editor/circuit_painter.h"
#include "gui/qt_render.h"
#include "platform/qt/qt_dc.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"

namespace {

// kScaleKey spells out the group because it goes to m_settings as a full path, while the page
// values are written inside beginGroup(kPageGroup). Changing these strings loses the choices
// already stored.
const char* const kPageGroup = "Impresion";
const char* const kScaleKey = "Impresion/Escala";
const char* const kFitValue = "pagina";
const char* const kActualValue = "100";

// A drawing unit is a screen pixel: 1/96 inch.
constexpr double kScreenDpi = 96.0;

// The print dialog's tab that chooses the scale.
class CScaleTab : public QWidget {
 public:
  explicit CScaleTab(EPrintScale scale) {
    // Qt's print dialog labels an option tab with the widget's window title.
    setWindowTitle(QString::fromUtf8(LoadResourceString(IDS_PRINT_SCALE)));
    auto* pLayout = new QVBoxLayout(this);
    m_pFit = new QRadioButton(QString::fromUtf8(LoadResourceString(IDS_PRINT_FIT)), this);
    m_pActual = new QRadioButton(QString::fromUtf8(LoadResourceString(IDS_PRINT_ACTUAL)), this);
    pLayout->addWidget(m_pFit);
    pLayout->addWidget(m_pActual);
    pLayout->addStretch();
    (scale == EPrintScale::ActualSize ? m_pActual : m_pFit)->setChecked(true);
  }
  EPrintScale Chosen() const { return m_pActual->isChecked() ? EPrintScale::ActualSize : EPrintScale::FitToPage; }

 private:
  QRadioButton* m_pFit;
  QRadioButton* m_pActual;
};

}  // namespace

CQtPrinting::CQtPrinting(QWidget* pOwner, CKestruneDoc& doc, const QString& strOrganization,
                         const QString& strApplication)
    : m_pOwner(pOwner),
      m_doc(doc),
      m_strOrganization(strOrganization),
      m_strApplication(strApplication),
      m_settings(strOrganization, strApplication),
      m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  // Needs m_settings and m_pPrinter, which the initializer list has built by now.
  LoadPageLayout();
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the full type to
// delete it.
CQtPrinting::~CQtPrinting() = default;

CPrintPages CQtPrinting::LayOutPages(const CKestruneDoc& doc, const QPrinter& printer, EPrintScale scale) {
  // The last ratio is printer dots per drawing unit: at 600 dpi, 600 / 96 = 6.25, so a symbol 40
  // units wide takes 250 dots.
  return CPrintPages(WholeDrawingArea(doc), SIZE{printer.width(), printer.height()}, printer.resolution() / kScreenDpi,
                     scale);
}

void CQtPrinting::PaintPage(CKestruneDoc& doc, const CPrintPages& pages, int nPage, QPainter& painter,
                            const QRectF& rcPage) {
  const RECT rcArea = pages.PageArea(nPage);
  if (IsRectEmpty(rcArea)) return;
  const POINT ptOrigin = pages.PageOrigin(nPage);
  painter.save();
  // The move comes before the scaling, so the origin counts in device pixels and everything after
  // it in drawing units. With an origin of 50 and a scale of 6.25, unit 10 lands 112.5 pixels from
  // the left edge of rcPage.
  painter.translate(rcPage.left() + ptOrigin.x, rcPage.top() + ptOrigin.y);
  painter.scale(pages.DeviceScale(), pages.DeviceScale());
  // Keeps parts that belong to neighbouring pages off this one. IntersectClip respects a clip the
  // caller has already set.
  painter.setClipRect(QRect(0, 0, rcArea.Width(), rcArea.Height()), Qt::IntersectClip);
  {
    // The block ends the CQtDC before restore puts the caller's painter state back.
    CQtDC dc(&painter);
    PaintDocumentArea(&dc, doc, rcArea);
  }
  painter.restore();
}

bool CQtPrinting::PrintDrawing(CKestruneDoc& doc, QPrinter& printer, EPrintScale scale, int nFrom, int nTo) {
  const CPrintPages pages = LayOutPages(doc, printer, scale);
  // Turns the 1-based range into 0-based indexes and cuts it to the pages there are: 2 to 9 of 4
  // pages gives indexes 1 to 3. A 0 leaves that end open.
  const int nFirst = nFrom > 0 ? std::min(nFrom, pages.Count()) - 1 : 0;
  const int nLast = nTo > 0 ? std::min(nTo, pages.Count()) - 1 : pages.Count() - 1;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF rcPage(0, 0, printer.width(), printer.height());
  for (int n = nFirst; n <= nLast; ++n) {
    // begin has already opened the first sheet, so newPage is called only between pages: twice for
    // three pages.
    if (n > nFirst && !printer.newPage()) {
      painter.end();
      return false;
    }
    PaintPage(doc, pages, n, painter, rcPage);
  }
  return painter.end();
}

void CQtPrinting::SetScale(EPrintScale scale) {
  m_scale = scale;
  m_settings.WriteValue(kScaleKey, scale == EPrintScale::ActualSize ? kActualValue : kFitValue);
}

void CQtPrinting::PrintPages(QPrinter* pPrinter) {
  pPrinter->setDocName(QString::fromStdString(m_doc.GetTitle()));
  // The printer's from and to count only when the user chose a range; otherwise zeros ask
  // PrintDrawing for all pages.
  const bool bRange = pPrinter->printRange() == QPrinter::PageRange;
  if (!PrintDrawing(m_doc, *pPrinter, m_scale, bRange ? pPrinter->fromPage() : 0, bRange ? pPrinter->toPage() : 0))
    QMessageBox::warning(m_pOwner.data(), QStringLiteral("Kestrune"),
                         QString::fromUtf8(LoadResourceString(IDS_PRINT_FAILED)));
}

void CQtPrinting::PrintSetup() {
  QPageSetupDialog dialog(m_pPrinter.get(), m_pOwner.data());
  // The dialog writes an accepted layout into m_pPrinter, which is where SavePageLayout reads it.
  if (dialog.exec() == QDialog::Accepted) SavePageLayout();
}

void CQtPrinting::Print() {
  QPrintDialog dialog(m_pPrinter.get(), m_pOwner.data());
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintPageRange);
  // The range runs over the pages at the actual size (fitted, there is one page, and a
  // range beyond it is cut to it).
  dialog.setMinMax(1, std::max(LayOutPages(m_doc, *m_pPrinter, EPrintScale::ActualSize).Count(), 1));
  auto* pScaleTab = new CScaleTab(m_scale);
  // The dialog takes ownership of the tab, so the choice must be read before the dialog goes out
  // of scope.
  dialog.setOptionTabs({pScaleTab});
  // Cancelling leaves the stored scale and layout as they were.
  if (dialog.exec() != QDialog::Accepted) return;
  SetScale(pScaleTab->Chosen());
  SavePageLayout();
  // The pages are laid out again because the dialog may have changed the paper or the resolution.
  // A layout asked for actual size can report another scale; the user is then told of the page
  // limit and printing still goes ahead, with m_scale keeping the choice made.
  if (m_scale == EPrintScale::ActualSize && LayOutPages(m_doc, *m_pPrinter, m_scale).Scale() != EPrintScale::ActualSize)
    QMessageBox::information(m_pOwner.data(), QStringLiteral("Kestrune"),
                             QString::fromUtf8(LoadResourceString(IDS_PRINT_TOO_MANY_PAGES)).arg(MAX_PRINTED_PAGES));
  PrintPages(m_pPrinter.get());
}

void CQtPrinting::PrintPreview() {
  m_pPrinter->setPrintRange(QPrinter::AllPages);  // the preview shows every page
  QPrintPreviewDialog dialog(m_pPrinter.get(), m_pOwner.data());
  // The preview asks for its pages through this signal, so it shows what PrintPages would print at
  // the current scale.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [this](QPrinter* pPrinter) { PrintPages(pPrinter); });
  auto* pPreview = dialog.findChild<QPrintPreviewWidget*>();
  // The scale buttons are an extra placed in Qt's own tool bar; if either child isn't found, the
  // preview opens without them.
  if (auto* pToolBar = dialog.findChild<QToolBar*>(); pToolBar != nullptr && pPreview != nullptr) {
    // An action group is exclusive by default, so checking one scale unchecks the other.
    auto* pGroup = new QActionGroup(&dialog);
    pToolBar->addSeparator();
    for (EPrintScale scale : {EPrintScale::FitToPage, EPrintScale::ActualSize}) {
      QAction* pAction = pToolBar->addAction(
          QString::fromUtf8(LoadResourceString(scale == EPrintScale::FitToPage ? IDS_PRINT_FIT : IDS_PRINT_ACTUAL)));
      pAction->setCheckable(true);
      pAction->setChecked(scale == m_scale);
      pAction->setProperty("kestrunePrintScale", static_cast<int>(scale));
      pGroup->addAction(pAction);
      QObject::connect(pAction, &QAction::triggered, &dialog, [this, scale, pPreview] {
        // The scale must be set before updatePreview, which requests the pages again and so reads
        // m_scale.
        SetScale(scale);
        pPreview->updatePreview();
      });
    }
  }
  dialog.exec();
  SavePageLayout();  // the preview's own page setup counts too
}

void CQtPrinting::LoadPageLayout() {
  // A missing or unknown value counts as fit to page; only kActualValue selects the actual size.
  m_scale = m_settings.ReadValue(kScaleKey).value_or(kFitValue) == kActualValue ? EPrintScale::ActualSize
                                                                                : EPrintScale::FitToPage;
  QSettings settings(m_strOrganization, m_strApplication);
  settings.beginGroup(QLatin1String(kPageGroup));
  // Starts from the printer's own layout, so whatever the settings lack keeps the printer's value.
  QPageLayout layout = m_pPrinter->pageLayout();
  layout.setOrientation(settings.value(QStringLiteral("Vertical"), false).toBool() ? QPageLayout::Portrait
                                                                                   : QPageLayout::Landscape);
  const QSizeF size(settings.value(QStringLiteral("AnchoMm"), 0.0).toDouble(),
                    settings.value(QStringLiteral("AltoMm"), 0.0).toDouble());
  // A missing size reads as 0 by 0 and is passed over.
  if (size.width() > 0 && size.height() > 0) layout.setPageSize(QPageSize(size, QPageSize::Millimeter));
  const QVariant margins = settings.value(QStringLiteral("MargenesMm"));
  if (margins.isValid()) {
    const QStringList parts = margins.toString().split(QLatin1Char(','));
    if (parts.size() == 4) {
      // setMargins takes its numbers in the layout's current units, so millimetres must be set
      // first. The parts are left, top, right and bottom, in the order SavePageLayout writes them.
      layout.setUnits(QPageLayout::Millimeter);
      layout.setMargins(QMarginsF(parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble()));
    }
  }
  m_pPrinter->setPageLayout(layout);
}

void CQtPrinting::SavePageLayout() {
  const QPageLayout layout = m_pPrinter->pageLayout();
  // QPageSize describes the sheet upright whatever the orientation: A4 in landscape is stored as
  // 210 by 297 with "Vertical" false, and loading needs no swap.
  const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  QSettings settings(m_strOrganization, m_strApplication);
  settings.beginGroup(QLatin1String(kPageGroup));
  settings.setValue(QStringLiteral("Vertical"), layout.orientation() == QPageLayout::Portrait);
  settings.setValue(QStringLiteral("AnchoMm"), size.width());
  settings.setValue(QStringLiteral("AltoMm"), size.height());
  // arg writes a decimal point in any locale, so the commas separate only the four numbers, as in
  // "10,10,10,12.5".
  settings.setValue(
      QStringLiteral("MargenesMm"),
      QStringLiteral("%1,%2,%3,%4").arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom()));
}
