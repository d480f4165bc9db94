/*
 * Turns one menu command into an image file of the drawing. The two command handlers claim that id
 * and return false for the others, so that the route can go on looking. ExportPicture fills a
 * dialog through SetUpDialog, waits for a name and passes it to ExportTo, whose text, if there is
 * one, goes into a warning box.
 */
#include "gui/qt_picture_export.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "document/kestrune_doc.h"
#include "gui/qt_render.h"
#include "resources/ids.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"

namespace {

QString Text(UINT nId) { return QString::fromUtf8(LoadResourceString(nId)); }

}  // namespace

CQtPictureExport::CQtPictureExport(QWidget* pOwner, CKestruneDoc& doc) : m_pOwner(pOwner), m_doc(doc) {}

bool CQtPictureExport::OnCommand(UINT nID) {
  if (nID != ID_FILE_EXPORT_PICTURE) return false;
  ExportPicture();
  return true;
}

bool CQtPictureExport::OnUpdateCommandUI(CCmdUI* pCmdUI) {
  if (pCmdUI->m_nID != ID_FILE_EXPORT_PICTURE) return false;
  // The null test comes first because the symbols are read through the circuit pointer.
  pCmdUI->Enable(m_doc.Circuit() != nullptr && !m_doc.Circuit()->GetSymbols().empty());
  return true;
}

void CQtPictureExport::SetUpDialog(QFileDialog& dialog) const {
  dialog.setWindowTitle(Text(IDS_PICTURE_EXPORT_CAPTION));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString strSvgFilter = Text(IDS_PICTURE_SVG_FILTER);
  dialog.setNameFilters({Text(IDS_PICTURE_PNG_FILTER), strSvgFilter});
  dialog.setDefaultSuffix(QStringLiteral("png"));
  // A typed name without an extension takes that of the format chosen.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [pDialog = &dialog, strSvgFilter](const QString& filter) {
                     // Runs while the dialog is open, after SetUpDialog has returned, so the
                     // filter text is captured by copy.
                     pDialog->setDefaultSuffix(filter == strSvgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
                   });
  // Proposed: the document's name beside it, as a PNG.
  const QFileInfo document(QString::fromStdString(m_doc.GetPathName()));
  // completeBaseName cuts only the last extension: "adder.v2.abc" is proposed as "adder.v2.png".
  // An unsaved document has no path, so its title serves and the dialog keeps its own directory.
  const QString strBase =
      m_doc.GetPathName().empty() ? QString::fromStdString(m_doc.GetTitle()) : document.completeBaseName();
  if (!m_doc.GetPathName().empty()) dialog.setDirectory(document.absolutePath());
  dialog.selectFile(strBase + QStringLiteral(".png"));
}

// An empty result means success; a value is the failure text.
std::optional<QString> CQtPictureExport::ExportTo(const std::string& path) {
  std::string error;
  if (ExportDrawingPicture(m_doc, path, &error)) return std::nullopt;
  return Text(IDS_PICTURE_EXPORT_FAILED).arg(QString::fromStdString(path), QString::fromStdString(error));
}

void CQtPictureExport::ExportPicture() {
  QFileDialog dialog(m_pOwner.data());
  SetUpDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::optional<QString> failure = ExportTo(dialog.selectedFiles().front().toStdString());
  if (failure) QMessageBox::warning(m_pOwner.data(), QStringLiteral("Kestrune"), *failure);
}
