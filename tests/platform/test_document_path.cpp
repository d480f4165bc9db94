// The document's title follows its path: the file name without folder or extension.
#include <gtest/gtest.h>

#include "platform/document.h"

TEST(DocumentPathTest, TitleIsTheBaseNameWithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/ana/circuitos/sumador.ktc", "sumador"},
      {"SUMA.mtc", "SUMA"},
      {"/tmp/dos.puntos.ktc", "dos.puntos"},
      {"/tmp/sin_extension", "sin_extension"},
  };
  for (const auto& [path, title] : cases) {
    CDocument doc;
    doc.SetTitle("Nuevo");
    doc.SetPathName(path);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), title) << path;
  }
  // A path without a file name leaves the title alone.
  CDocument doc;
  doc.SetTitle("Nuevo");
  doc.SetPathName("");
  EXPECT_EQ(doc.GetTitle(), "Nuevo");
}
