// "Archivo ▸ Exportar imagen..." as a command target: the save dialog offers PNG and SVG,
// and the picture is painted by the canvas's circuit painter (gui/qt_render.h). The command
// is off while the drawing is empty.
#pragma once

#include <QPointer>
#include <QString>

#include <optional>
#include <string>

#include "platform/command.h"

class QFileDialog;
class QWidget;
class CKestruneDoc;

class CQtPictureExport : public CCmdTarget {
 public:
  CQtPictureExport(QWidget* pOwner, CKestruneDoc& doc);

  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // Asks for the file (PNG or SVG) and writes the picture of the selection when there is
  // one, else of the whole drawing; a failure is shown in a message box.
  void ExportPicture();

  // The save dialog as ExportPicture shows it (for tests: its filters, suffix and name).
  void SetUpDialog(QFileDialog& dialog) const;
  // Writes the picture to path; on failure the message the user is shown.
  std::optional<QString> ExportTo(const std::string& path);

 private:
  QPointer<QWidget> m_pOwner;
  CKestruneDoc& m_doc;
};
