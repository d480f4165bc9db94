// The desktop's description of Kestrune's files (desktop/kestrune-mime.xml), read by
// Qt's MIME database the way a file manager reads it: circuits by extension and by
// their first bytes, macros by extension.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include "document/circuit_file.h"
#include "tests/document/circuit_samples.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

TEST(DesktopMimeTest, CircuitsAndMacrosAreRecognised) {
  EnsureQtApp();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString share = root.filePath(QStringLiteral("share"));
  ASSERT_TRUE(QDir().mkpath(share + QStringLiteral("/mime/packages")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRUNE_SOURCE_DIR "/desktop/kestrune-mime.xml"),
                          share + QStringLiteral("/mime/packages/kestrune.xml")));
  // Before the database's first use in this process.
  qputenv("XDG_DATA_DIRS", (share + QStringLiteral(":/usr/local/share:/usr/share")).toLocal8Bit());

  const std::vector<uint8_t> circuit = WriteCircuitDocument(*samples::NotGateCircuit());
  const std::unique_ptr<CMacroSymbol> pMacro = samples::InverterMacro();
  const std::vector<uint8_t> macro = WriteMacroFile(pMacro.get());
  ASSERT_EQ(circuit[0], 0xA5);  // the signature the description matches
  struct Case {
    const char* pszName;
    const std::vector<uint8_t>* pBytes;
    const char* pszType;
  } cases[] = {
      {"c.ktc", &circuit, "application/x-kestrune-circuit"},
      {"X.KTC", &circuit, "application/x-kestrune-circuit"},
      {"sin_extension", &circuit, "application/x-kestrune-circuit"},  // by its first bytes
      {"SUMA.mtc", &macro, "application/x-kestrune-macro"},
      {"INV.MTC", &macro, "application/x-kestrune-macro"},
  };
  QMimeDatabase mimes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    QFile file(root.filePath(QString::fromUtf8(c.pszName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(c.pBytes->data()), static_cast<qint64>(c.pBytes->size()));
    file.close();
    EXPECT_EQ(mimes.mimeTypeForFile(file.fileName()).name(), QString::fromUtf8(c.pszType));
  }
  EXPECT_EQ(mimes.mimeTypeForName(QStringLiteral("application/x-kestrune-macro")).comment(),
            QStringLiteral("Kestrune macro"));
}

}  // namespace
