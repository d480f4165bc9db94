// The rows of a document's timing diagram kept in the user's settings and brought back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/timing_diagram.h"
#include "editor/timing_layout.h"
#include "platform/settings.h"
#include "tests/editor/view_fixture.h"

namespace {

class CMapSettings : public CSettingsStore {
 public:
  std::map<std::string, std::string> m_values;
  std::optional<std::string> ReadValue(const std::string& strKey) override {
    const auto it = m_values.find(strKey);
    return it == m_values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void WriteValue(const std::string& strKey, const std::string& strValue) override { m_values[strKey] = strValue; }
  void RemoveValue(const std::string& strKey) override { m_values.erase(strKey); }
};

// A data symbol into a NOT, a decoder, and the document's file at /w/latch.ktc.
struct LayoutScene : CViewScene {
  CMapSettings m_settings;
  CLogicSymbol* m_pData = Add(KIND_DATA, {91, 76});
  CLogicSymbol* m_pNot = Add(KIND_NOT, {213, 76});
  CLogicSymbol* m_pDecoder = Add(KIND_DECODER4, {91, 178});
  LayoutScene() { m_doc.SetPathName("/w/latch.ktc"); }

  std::unique_ptr<CTimingDiagram> Open() {
    auto pDiagram = std::make_unique<CTimingDiagram>(m_doc);
    pDiagram->SetSettings(&m_settings);
    pDiagram->OnDocumentChanged();
    return pDiagram;
  }
};

struct RowSummary {
  std::string strName;
  int nOrigin;
  const CLogicContact* pFirst;
  bool bHidden;
  friend bool operator==(const RowSummary&, const RowSummary&) = default;
};

std::vector<RowSummary> Summary(const CTimingRecorder& recorder) {
  std::vector<RowSummary> rows;
  for (const auto& p : recorder.Rows()) rows.push_back({p->m_strName, p->m_nOrigin, p->m_contacts[0], p->m_bHidden});
  return rows;
}

TEST(TimingLayout, ProbesNamesOrderAndHiddenRowsComeBackWhenTheDocumentOpensAgain) {
  LayoutScene scene;
  std::vector<RowSummary> arranged;
  {
    auto pDiagram = scene.Open();
    pDiagram->ToggleProbe(*scene.m_pNot, 0);
    pDiagram->RenameRow(0, "dato de entrada");
    pDiagram->SetRowHidden(1, true);
    pDiagram->m_recorder.MoveRow(2, 0);  // the probe first
    pDiagram->OnRowsMoved();
    arranged = Summary(pDiagram->m_recorder);
    ASSERT_EQ(arranged.size(), 3u);
    EXPECT_EQ(arranged[0].strName, "S1");
  }
  ASSERT_EQ(scene.m_settings.m_values.size(), 1u);
  EXPECT_EQ(scene.m_settings.m_values.begin()->first, "cronograma/%2Fw%2Flatch.ktc");
  EXPECT_EQ(Summary(scene.Open()->m_recorder), arranged);

  // Another document's rows are its own.
  scene.m_doc.SetPathName("/w/other.ktc");
  EXPECT_EQ(scene.Open()->m_recorder.Row(0)->m_strName, "D1");
}

TEST(TimingLayout, AModifiedCircuitKeepsItsRowsInTheSettingsOnlyOnceSaved) {
  LayoutScene scene;
  auto pDiagram = scene.Open();
  scene.m_doc.SetModifiedFlag(true);
  pDiagram->ToggleProbe(*scene.m_pNot, 0);
  EXPECT_TRUE(scene.m_settings.m_values.empty()) << "its symbols' places may not be the file's";
  scene.m_doc.SetModifiedFlag(false);  // saved
  pDiagram->SaveLayout();
  EXPECT_EQ(scene.m_settings.m_values.size(), 1u);

  scene.m_doc.SetPathName("");  // a new document has no file to key its rows by
  scene.m_settings.m_values.clear();
  pDiagram->ToggleProbe(*scene.m_pNot, 0);
  EXPECT_TRUE(scene.m_settings.m_values.empty());
}

TEST(TimingLayout, LinesThatNoLongerFitTheCircuitAreSkipped) {
  LayoutScene scene;
  scene.m_settings.m_values[TimingLayoutKey("/w/latch.ktc")] =
      "S 1 0 0 salida\n"
      "S 99 0 0 lejos\n"   // no such symbol
      "S 1 4 0 patilla\n"  // no such output
      "D 1 0 0 puerta\n"   // a gate has no default row
      "basura\n"
      "D 2 0 1 contador\n"
      "D 2 0 0 otra vez\n";  // named twice: the first line holds
  const auto pDiagram = scene.Open();
  const std::vector<RowSummary> rows = Summary(pDiagram->m_recorder);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (RowSummary{"salida", ROW_PROBE, scene.m_pNot->m_outputs[0].get(), false}));
  EXPECT_EQ(rows[1], (RowSummary{"contador", ROW_DEFAULT, scene.m_pDecoder->m_outputs[0].get(), true}));
  EXPECT_EQ(rows[2].strName, "D1");
}

TEST(TimingLayout, KeysEscapeTheCharactersSettingsGiveAMeaningTo) {
  EXPECT_EQ(TimingLayoutKey("C:\\a%b/c.ktc"), "cronograma/C:%5Ca%25b%2Fc.ktc");
}

}  // namespace
