// The rows of a document's timing diagram: the circuit's signals, kept in its file, each
// edit a step that undoes; rows that earlier versions kept in the settings are taken in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "editor/timing_diagram.h"
#include "editor/timing_layout.h"
#include "model/circuit_signals.h"
#include "platform/settings.h"
#include "tests/editor/view_fixture.h"

namespace {

// Keeps the settings in a map in memory, where a key that was never written reads as nullopt. The
// map is public so that a test can plant a stored layout before a diagram opens and look at what
// is left afterwards.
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
  // The order of these three Adds matters: the stored layout lines and GetSymbols() name symbols
  // by index, so the data symbol is 0, the NOT 1 and the decoder 2.
  CLogicSymbol* m_pData = Add(KIND_DATA, {91, 76});
  CLogicSymbol* m_pNot = Add(KIND_NOT, {213, 76});
  CLogicSymbol* m_pDecoder = Add(KIND_DECODER4, {91, 178});
  LayoutScene() { m_doc.SetPathName("/w/latch.ktc"); }

  // Each call makes a fresh diagram over the same document, so whatever rows it shows beyond the
  // defaults came from the circuit or the settings. The settings are handed over before the
  // document is announced, so that a stored layout can be taken in. The diagram points into the
  // scene and must go before it.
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
  // Compared by address, so two summaries can only be equal while they describe the same circuit
  // object.
  const CLogicContact* pFirst;
  bool bHidden;
  friend bool operator==(const RowSummary&, const RowSummary&) = default;
};

// Lists hidden rows too, in the recorder's order; every row needs at least one contact, as the
// first is read unchecked.
std::vector<RowSummary> Summary(const CTimingRecorder& recorder) {
  std::vector<RowSummary> rows;
  for (const auto& p : recorder.Rows()) rows.push_back({p->m_strName, p->m_nOrigin, p->m_contacts[0], p->m_bHidden});
  return rows;
}

TEST(TimingLayout, ProbesNamesOrderAndHiddenRowsAreTheCircuitsAndComeBackFromItsFile) {
  LayoutScene scene;
  std::vector<RowSummary> arranged;
  {
    auto pDiagram = scene.Open();
    // The rows start as D1, DEC1, and the probe is appended as row 2. The edits below leave S1,
    // dato.entrada, DEC1 (hidden).
    pDiagram->ToggleProbe(*scene.m_pNot, 0);
    EXPECT_TRUE(pDiagram->RenameRow(0, "dato.entrada"));
    pDiagram->SetRowHidden(1, true);
    pDiagram->MoveRow(2, 0);  // the probe first
    arranged = Summary(pDiagram->Recorder());
    ASSERT_EQ(arranged.size(), 3u);
    EXPECT_EQ(arranged[0].strName, "S1");
  }
  EXPECT_TRUE(scene.m_settings.m_values.empty()) << "kept in the circuit, not in the settings";
  EXPECT_TRUE(scene.m_doc.IsModified());
  EXPECT_EQ(Summary(scene.Open()->Recorder()), arranged);

  // The file keeps them: its circuit read back shows the same rows.
  CCircuitFileContents read = ReadCircuitFile(WriteCircuitDocument(scene.Model()), false);
  scene.m_doc.SetCircuit(read.m_pCircuit);
  const std::vector<RowSummary> reread = Summary(scene.Open()->Recorder());
  ASSERT_EQ(reread.size(), arranged.size());
  // Compared field by field without pFirst, since the circuit read back has contacts of its own at
  // other addresses.
  for (size_t i = 0; i < reread.size(); ++i) {
    EXPECT_EQ(reread[i].strName, arranged[i].strName);
    EXPECT_EQ(reread[i].nOrigin, arranged[i].nOrigin);
    EXPECT_EQ(reread[i].bHidden, arranged[i].bHidden);
  }
}

// The circuit numbers the unnamed among themselves (a data bit beside one named "A" is
// D1). A row edit stores a name for a row only where it shows another: renaming a row
// leaves every other row's name as it stood, and a row that shows its number keeps none of
// its own, so that it is numbered again when the circuit changes.
TEST(TimingLayout, ARowEditStoresANameOnlyWhereTheCircuitWouldGiveAnother) {
  const auto names = [](const CTimingDiagram& diagram) {
    std::vector<std::string> list;
    for (const auto& pRow : diagram.Recorder().Rows()) list.push_back(pRow->m_strName);
    return list;
  };
  {
    SCOPED_TRACE("renamed in the panel");
    CViewScene scene;
    scene.Add(KIND_DATA, {91, 76});
    scene.Add(KIND_DATA, {91, 178});
    CLogicSymbol* pLast = scene.Add(KIND_DATA, {91, 280});
    CTimingDiagram diagram(scene.m_doc);
    diagram.OnDocumentChanged();
    EXPECT_TRUE(diagram.RenameRow(1, "A"));
    diagram.SyncWithCircuit();
    EXPECT_EQ(names(diagram), (std::vector<std::string>{"D1", "A", "D3"}));
    EXPECT_EQ(pLast->GetSignalMarks().at(0).m_strName, "D3") << "kept as the user saw it";
  }
  {
    SCOPED_TRACE("named in the file");
    CViewScene scene;
    CLogicSymbol* pFirst = scene.Add(KIND_DATA, {91, 76});
    CLogicSymbol* pNamed = scene.Add(KIND_DATA, {91, 178});
    CLogicSymbol* pLast = scene.Add(KIND_DATA, {91, 280});
    CSignalMark mark;
    mark.m_strName = "A";
    pNamed->SetSignalMarks({mark});
    CTimingDiagram diagram(scene.m_doc);
    diagram.OnDocumentChanged();
    ASSERT_EQ(names(diagram), (std::vector<std::string>{"D1", "A", "D2"}));
    diagram.SetRowHidden(2, true);
    ASSERT_EQ(pLast->GetSignalMarks().size(), 1u);
    EXPECT_TRUE(pLast->GetSignalMarks()[0].m_bHidden);
    EXPECT_EQ(pLast->GetSignalMarks()[0].m_strName, "") << "D2 is its number";
    EXPECT_TRUE(pFirst->GetSignalMarks().empty());

    scene.Model().DeleteSymbol(pFirst);
    diagram.SyncWithCircuit();
    EXPECT_EQ(names(diagram), (std::vector<std::string>{"A", "D1"}));
  }
}

TEST(TimingLayout, EachRowEditIsAStepThatUndoes) {
  LayoutScene scene;
  auto pDiagram = scene.Open();
  pDiagram->ToggleProbe(*scene.m_pNot, 0);
  EXPECT_TRUE(pDiagram->RenameRow(2, "salida"));
  EXPECT_EQ(scene.m_doc.GetUndoHistory().GetUndoAction(), UNDO_SIGNALS);

  ASSERT_TRUE(scene.m_doc.Undo());
  // Undo changes only the circuit's marks; the recorder's rows are looked at after this call has
  // brought them in line.
  pDiagram->SyncWithCircuit();
  EXPECT_EQ(pDiagram->Recorder().Row(2)->m_strName, "S1");
  ASSERT_TRUE(scene.m_doc.Undo());
  pDiagram->SyncWithCircuit();
  EXPECT_EQ(pDiagram->Recorder().Rows().size(), 2u) << "the probe went";
  EXPECT_TRUE(scene.Model().GetSymbols()[1]->GetSignalMarks().empty());
  ASSERT_TRUE(scene.m_doc.Redo());
  ASSERT_TRUE(scene.m_doc.Redo());
  // One sync catches up with both redone steps, the probe and its name.
  pDiagram->SyncWithCircuit();
  ASSERT_EQ(pDiagram->Recorder().Rows().size(), 3u);
  EXPECT_EQ(pDiagram->Recorder().Row(2)->m_strName, "salida");
}

TEST(TimingLayout, ANameMustBeValidAndNoOtherRowsName) {
  LayoutScene scene;
  auto pDiagram = scene.Open();
  // Refused in turn: an empty name, one with a space, the decoder row's name, and one of 32
  // characters.
  for (const char* name : {"", "dos palabras", "DEC1", "abcdefghijklmnopqrstuvwxyz012345"})
    EXPECT_FALSE(pDiagram->RenameRow(0, name)) << name;
  EXPECT_EQ(pDiagram->Recorder().Row(0)->m_strName, "D1");
  EXPECT_TRUE(scene.Model().GetSymbols()[0]->GetSignalMarks().empty());
  EXPECT_TRUE(pDiagram->RenameRow(0, "D1")) << "its own name";
  EXPECT_TRUE(scene.Model().GetSymbols()[0]->GetSignalMarks().empty()) << "the default needs no mark";
}

TEST(TimingLayout, RowsThatEarlierVersionsKeptInTheSettingsAreTakenIntoTheCircuit) {
  LayoutScene scene;
  const std::string strKey = TimingLayoutKey("/w/latch.ktc");
  // A line holds S for a probe or D for a default row, the symbol's index, the output's index, 1
  // if hidden, and the name up to the line's end, spaces included.
  scene.m_settings.m_values[strKey] = "S 1 0 0 salida\nD 0 0 1 dato de entrada\n";
  auto pDiagram = scene.Open();
  // The third row is DEC1: a default row the stored lines leave out is still there, after the
  // listed ones.
  ASSERT_EQ(pDiagram->Recorder().Rows().size(), 3u);
  EXPECT_FALSE(scene.m_doc.IsModified()) << "the circuit is still its file's";
  const std::vector<CCircuitSignal> signals = CircuitSignals(scene.Model());
  ASSERT_EQ(signals.size(), 3u);
  EXPECT_EQ(signals[0].strName, "salida");
  EXPECT_TRUE(signals[0].bProbe);
  EXPECT_EQ(signals[1].strName, "dato_de_entrada") << "made a valid name";
  EXPECT_TRUE(signals[1].bHidden);

  // Once a save has written them into the file, the settings' copy goes.
  pDiagram->SaveLayout();
  EXPECT_EQ(scene.m_settings.m_values.count(strKey), 0u);

  // A circuit whose file keeps rows takes none from the settings.
  scene.m_settings.m_values[strKey] = "D 0 0 0 otro\n";
  // Had the planted line been taken, the data symbol's row would be called "otro" and stand first.
  EXPECT_EQ(scene.Open()->Recorder().Row(0)->m_strName, "salida");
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
  const std::vector<RowSummary> rows = Summary(pDiagram->Recorder());
  // Two of the seven lines hold, for the NOT's probe and the decoder; D1, named by none, follows
  // them although its symbol comes first in the circuit.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (RowSummary{"salida", ROW_PROBE, scene.m_pNot->Outputs()[0].get(), false}));
  EXPECT_EQ(rows[1], (RowSummary{"contador", ROW_DEFAULT, scene.m_pDecoder->Outputs()[0].get(), true}));
  EXPECT_EQ(rows[2].strName, "D1");
}

TEST(TimingLayout, KeysEscapeTheCharactersSettingsGiveAMeaningTo) {
  // The backslash, the percent sign and the slash of the path become %5C, %25 and %2F, while the
  // colon and the dot stay. Escaping the percent sign too keeps a path that already contains "%5C"
  // apart from one with a backslash.
  EXPECT_EQ(TimingLayoutKey("C:\\a%b/c.ktc"), "cronograma/C:%5Ca%25b%2Fc.ktc");
}

}  // namespace
