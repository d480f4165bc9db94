// "Exportar imagen" with Qt: the save dialog offers PNG and SVG beside the document and
// proposes its name; a failed export gives the message the user is shown; the File menu's
// item writes the file chosen in its dialog and is off while there is nothing to draw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "gui/qt_application.h"
#include "gui/qt_main_window.h"
#include "gui/qt_picture_export.h"
#include "platform/qt/qt_dialog_host.h"
#include "resources/ids.h"
#include "resources/text_set.h"
#include "tests/app/app_fakes.h"
#include "tests/document/circuit_samples.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

// In either language: the filters are that language's, and choosing the SVG one still
// switches the suffix (the switch compares with the filter as the dialog shows it).
TEST(PictureExportTest, DialogOffersPngAndSvgBesideTheDocument) {
  EnsureQtApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct LanguageCase {
    const char* pszLanguage;
    const char* pszCaption;
    const char* pszPng;
    const char* pszSvg;
  };
  for (const LanguageCase& c : {LanguageCase{"es", "Exportar imagen", "Imagen PNG (*.png)", "Imagen SVG (*.svg)"},
                                LanguageCase{"en", "Export Picture", "PNG picture (*.png)", "SVG picture (*.svg)"}}) {
    SCOPED_TRACE(c.pszLanguage);
    ASSERT_TRUE(SetTextLanguage(c.pszLanguage));
    CKestruneDoc doc;
    doc.SetCircuit(std::make_shared<CDataModel>());
    doc.SetPathName(dir.filePath(QStringLiteral("sumador.ktc")).toStdString());
    CQtPictureExport exporter(nullptr, doc);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    exporter.SetUpDialog(dialog);
    SetTextLanguage("es");
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.pszCaption));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{QString::fromUtf8(c.pszPng), QString::fromUtf8(c.pszSvg)}));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("png"));
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(dir.path()).absolutePath());
    dialog.selectNameFilter(QString::fromUtf8(c.pszSvg));
    emit dialog.filterSelected(QString::fromUtf8(c.pszSvg));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("svg"));
  }
}

TEST(PictureExportTest, ExportWritesThePictureOrSaysWhyNot) {
  EnsureQtApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CKestruneDoc doc;
  doc.SetCircuit(std::make_shared<CDataModel>());
  CQtPictureExport exporter(nullptr, doc);
  const std::string path = dir.filePath(QStringLiteral("dibujo.svg")).toStdString();
  EXPECT_TRUE(exporter.ExportTo(path).has_value());  // nothing drawn yet
  samples::Place<CSymbol_NOT>(*doc.Circuit(), 91, 76);
  EXPECT_FALSE(exporter.ExportTo(path).has_value());
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
  const std::optional<QString> failure = exporter.ExportTo("/nonexistent-dir/dibujo.png");
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->startsWith(QStringLiteral("No se pudo exportar la imagen")));
}

// The menu item in the real main window: the save dialog it opens writes the picture in the
// format of the name chosen there.
TEST(PictureExportTest, TheFileMenuItemWritesTheFileChosenInItsDialog) {
  EnsureQtApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CFakeShellServices shell;
  CFakeShellOpen shellOpen;
  CQtDialogHost dialogs;
  CQtFrameFactory frames(dialogs);
  CKestruneApp app(shell, shellOpen, dialogs, frames);
  ASSERT_TRUE(app.InitInstance({}));
  CQtMainWindow* pWindow = frames.GetMainWindow();
  ASSERT_NE(pWindow, nullptr);
  EXPECT_EQ(pWindow->GetFrame().FindAnsweringTarget(ID_FILE_EXPORT_PICTURE), CMDTARGET_PICTURE);
  const auto enabled = [&] {
    CCmdUI state(ID_FILE_EXPORT_PICTURE);
    pWindow->GetFrame().UpdateCmdUI(&state);
    return state.m_bEnabled;
  };
  EXPECT_FALSE(enabled()) << "nothing to draw";
  samples::Place<CSymbol_NOT>(*app.GetDocument()->Circuit(), 91, 76);
  EXPECT_TRUE(enabled());

  for (const QString& name : {QStringLiteral("dibujo.png"), QStringLiteral("dibujo.svg")}) {
    SCOPED_TRACE(name.toStdString());
    const QString path = dir.filePath(name);
    bool bDialogSeen = false;
    QTimer::singleShot(0, [&] {
      auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(pDialog, nullptr);
      bDialogSeen = true;
      pDialog->selectFile(path);
      static_cast<QDialog*>(pDialog)->accept();  // QFileDialog hides it
    });
    pWindow->Dispatch(ID_FILE_EXPORT_PICTURE);
    EXPECT_TRUE(bDialogSeen);
    ASSERT_TRUE(QFileInfo::exists(path));
    if (name.endsWith(QStringLiteral(".png"))) {
      const QImage picture(path);
      EXPECT_FALSE(picture.isNull());
      EXPECT_GT(picture.width(), 0);
    } else {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_TRUE(file.readAll().contains("<svg"));
    }
  }
}

}  // namespace
