// "Exportar imagen" with Qt: the save dialog offers PNG and SVG beside the document and
// proposes its name; a failed export gives the message the user is shown.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include "document/kestrune_doc.h"
#include "gui/qt_picture_export.h"
#include "tests/document/circuit_samples.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

TEST(PictureExportTest, DialogOffersPngAndSvgBesideTheDocument) {
  EnsureQtApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CKestruneDoc doc;
  doc.SetCircuit(std::make_shared<CDataModel>());
  doc.SetPathName(dir.filePath(QStringLiteral("sumador.ktc")).toStdString());
  CQtPictureExport exporter(nullptr, doc);
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  exporter.SetUpDialog(dialog);
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog.nameFilters(),
            (QStringList{QStringLiteral("Imagen PNG (*.png)"), QStringLiteral("Imagen SVG (*.svg)")}));
  EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("png"));
  EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(dir.path()).absolutePath());
  dialog.selectNameFilter(QStringLiteral("Imagen SVG (*.svg)"));
  emit dialog.filterSelected(QStringLiteral("Imagen SVG (*.svg)"));
  EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("svg"));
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
  samples::Place<CSymbol_NOT>(*doc.m_pDataModel, 91, 76);
  EXPECT_FALSE(exporter.ExportTo(path).has_value());
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
  const std::optional<QString> failure = exporter.ExportTo("/nonexistent-dir/dibujo.png");
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->startsWith(QStringLiteral("No se pudo exportar la imagen")));
}

}  // namespace
