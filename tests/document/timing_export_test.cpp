/*
 * Exports one small recording through a fake shell and reads the stored bytes back. The recording
 * is built first, by stepping a circuit with one data symbol, so both tests start from the same
 * signal levels. The fake can be told to refuse a write, which lets the failure test check the
 * messages and the file left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/kestrune_doc.h"
#include "document/timing_export.h"
#include "model/timing_recorder.h"
#include "symbols/symbol_data.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/fakes/vcd_reader.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

struct RecordedData {
  CDataModel model;
  CSymbol_DATA* pData = Place<CSymbol_DATA>(model, 91, 76);
  CTimingRecorder recorder;
  RecordedData() {
    recorder.SyncWithCircuit(model);
    // The bit is set before the logic step and recorded after it, so the levels 0, 1, 0, 1, 0 land
    // at times 2, 4, 6, 8 and 10.
    for (int s = 0; s < 5; ++s) {
      pData->m_nBit = s % 2;
      model.RunLogicStep();
      recorder.RecordStep(2 * (s + 1));
    }
  }
};

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(TimingExport, TheNameChoosesTheFormat) {
  RecordedData data;
  CFakeShellServices shell;
  for (const char* path : {"/w/a.vcd", "/w/B.VCD"}) {
    ASSERT_TRUE(ExportTimingDiagram(shell, path, data.recorder, "a"));
    const std::optional<CVcdFile> vcd = ReadVcd(Text(*shell.File(path)));
    ASSERT_TRUE(vcd) << path;
    EXPECT_EQ(vcd->Signal("D1")->ValueAt(6), 0);
    EXPECT_EQ(vcd->Signal("D1")->ValueAt(8), 1);
  }
  ASSERT_TRUE(ExportTimingDiagram(shell, "/w/a.csv", data.recorder, "a"));
  EXPECT_EQ(Text(*shell.File("/w/a.csv")).substr(0, 18), "paso,tiempo_ms,D1\n");
  EXPECT_TRUE(shell.m_messages.empty());
}

TEST(TimingExport, AFailedWriteShowsTheSaveReportAndLeavesThePreviousFile) {
  RecordedData data;
  CFakeShellServices shell;
  shell.PutFile("/w/old.vcd", {'o', 'l', 'd'});
  shell.m_bFailNextWrite = true;
  EXPECT_FALSE(ExportTimingDiagram(shell, "/w/old.vcd", data.recorder, "a"));
  EXPECT_EQ(Text(*shell.File("/w/old.vcd")), "old");
  ASSERT_EQ(shell.m_messages.size(), 1u);
  EXPECT_EQ(shell.m_messages[0], std::string(kFailedToSaveDocument) + "\n/w/old.vcd");

  // An empty path fails as well and adds a message of its own. m_nWrites stays 0, as neither
  // attempt counts as a write.
  EXPECT_FALSE(ExportTimingDiagram(shell, "", data.recorder, "a"));
  EXPECT_EQ(shell.m_messages.size(), 2u);
  EXPECT_EQ(shell.m_nWrites, 0);
}

}  // namespace
