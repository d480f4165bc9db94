// The vectors window on the offscreen platform: a file run on a copy of the circuit with
// its rows listed green and red, a file error shown in the window, and a click on a row
// that puts the circuit itself in that row's state, a latch's state replayed row by row.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <filesystem>
#include <fstream>

#include "gui/qt_vectors_window.h"
#include "tests/document/circuit_samples.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

namespace fs = std::filesystem;
using samples::Connect;
using samples::GatedLatch;
using samples::Place;

class VectorsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    // A folder of each test's own: ctest runs the tests in parallel processes, and each
    // one removes its folder at the end.
    m_dir = fs::path(::testing::TempDir()) /
            (std::string("kestrune_vectors_window_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
    m_pCircuit = GatedLatch();
    CQtVectorsWindow::CHost host;
    host.circuit = [this] { return m_pCircuit.get(); };
    host.rememberedPath = [this] { return m_strRemembered; };
    host.remember = [this](const std::string& path) { m_strRemembered = path; };
    host.showStatus = [this](const std::string& text) { m_strStatus = text; };
    host.circuitShown = [this] { ++m_nShown; };
    m_pWindow = std::make_unique<CQtVectorsWindow>(nullptr, host);
  }
  void TearDown() override {
    m_pWindow.reset();
    fs::remove_all(m_dir);
  }
  QString Write(const std::string& name, const std::string& text) {
    const fs::path path = m_dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return QString::fromStdString(path.string());
  }
  int Q() const { return m_pCircuit->GetSymbols()[4]->Outputs()[0]->m_nValue; }
  int Bit(size_t nSymbol) const;
  QString Cell(int nRow, int nColumn) const {
    return m_pWindow->Table()->model()->index(nRow, nColumn).data().toString();
  }

  fs::path m_dir;
  std::unique_ptr<CDataModel> m_pCircuit;
  std::unique_ptr<CQtVectorsWindow> m_pWindow;
  std::string m_strRemembered, m_strStatus;
  int m_nShown = 0;
};

int VectorsWindowTest::Bit(size_t nSymbol) const {
  return static_cast<const CSymbol_DATA&>(*m_pCircuit->GetSymbols()[nSymbol]).m_nBit;
}

TEST_F(VectorsWindowTest, ListsEveryRowGreenOrRedAndLeavesTheCircuitAlone) {
  const QString path = Write("latch.ktv",
                             "D1 D2 NAND_4_out0\n"
                             "1 1 1\n"
                             "0 0 1\n"
                             "0 1 1   # wrong: the latch follows D1 to 0\n"
                             "1 C 1\n");
  m_pWindow->OpenAndRun(path);
  m_pWindow->WaitForRun();
  EXPECT_EQ(m_strRemembered, path.toStdString());
  ASSERT_EQ(m_pWindow->Rows().size(), 4u);
  EXPECT_EQ(m_pWindow->Summary()->text(), "4 filas, 1 fallan");
  EXPECT_EQ(m_pWindow->Progress()->value(), m_pWindow->Progress()->maximum());
  EXPECT_EQ(Cell(2, 0), "4");
  EXPECT_EQ(Cell(2, 1), "D1=0 D2=1");
  EXPECT_EQ(Cell(2, 2), "NAND_4_out0=1");
  EXPECT_EQ(Cell(2, 3), "NAND_4_out0=0");
  const auto colour = [&](int nRow) {
    return m_pWindow->Table()->model()->index(nRow, 1).data(Qt::BackgroundRole).value<QColor>();
  };
  EXPECT_GT(colour(0).green(), colour(0).red());
  EXPECT_GT(colour(2).red(), colour(2).green());
  // The run worked on a copy: the document's circuit has not moved.
  EXPECT_EQ(Bit(0), 0);
  EXPECT_EQ(Bit(1), 0);
  EXPECT_EQ(Q(), 0);
}

TEST_F(VectorsWindowTest, AClickedRowPutsTheCircuitInItsStateReplayingTheRowsBefore) {
  m_pWindow->OpenAndRun(Write("latch.ktv", "D1 D2 NAND_4_out0\n1 1 1\n0 0 1\n0 1 0\n1 0 0\n1 C 1\n"));
  m_pWindow->WaitForRun();
  ASSERT_EQ(m_pWindow->Rows().size(), 5u);
  // Row 2 (line 3): the latch holds the 1 it took on line 2 while closed.
  ASSERT_TRUE(m_pWindow->ShowRow(1));
  EXPECT_EQ(Bit(0), 0);
  EXPECT_EQ(Bit(1), 0);
  EXPECT_EQ(Q(), 1);
  EXPECT_EQ(m_strStatus, "El circuito está en el estado de la fila de la línea 3");
  ASSERT_TRUE(m_pWindow->ShowRow(3));
  EXPECT_EQ(Q(), 0);
  // A clocked row as it was checked: the enable high.
  ASSERT_TRUE(m_pWindow->ShowRow(4));
  EXPECT_EQ(Bit(1), 1);
  EXPECT_EQ(Q(), 1);
  EXPECT_EQ(m_nShown, 3);

  // An edited circuit cannot be replayed: the window says so and leaves it alone.
  Place<CSymbol_NOT>(*m_pCircuit, 457, 76);
  EXPECT_FALSE(m_pWindow->ShowRow(0));
  EXPECT_EQ(m_strStatus, "El circuito ha cambiado desde la prueba: vuelva a probar para ver el estado de una fila");
}

TEST_F(VectorsWindowTest, TheRunStartsFromTheValuesTheCircuitHasNow) {
  // The latch is left holding a 1 with its enable low: a run that started from all-low
  // contacts would find its cross-coupled pair swinging instead.
  auto& data = static_cast<CSymbol_DATA&>(*m_pCircuit->GetSymbols()[0]);
  auto& enable = static_cast<CSymbol_DATA&>(*m_pCircuit->GetSymbols()[1]);
  data.m_nBit = 1;
  enable.m_nBit = 1;
  for (int i = 0; i < 10; ++i) m_pCircuit->RunLogicStep();
  enable.m_nBit = 0;
  for (int i = 0; i < 10; ++i) m_pCircuit->RunLogicStep();
  ASSERT_EQ(Q(), 1);
  m_pWindow->OpenAndRun(Write("hold.ktv", "D1 D2 NAND_4_out0\n0 0 1\n"));
  m_pWindow->WaitForRun();
  EXPECT_EQ(m_pWindow->Summary()->text(), "1 filas, todas correctas");
}

TEST_F(VectorsWindowTest, AFileErrorIsShownWithItsLineAndNothingRuns) {
  m_pWindow->OpenAndRun(Write("bad.ktv", "D1 D2 NAND_4_out0\n1 1 1\n1 2 1\n"));
  EXPECT_FALSE(m_pWindow->IsRunning());
  EXPECT_EQ(m_pWindow->Summary()->text(),
            "Error en el archivo de vectores: line 3, column 3: expected 0, 1, X or C for D2, found '2'");
  EXPECT_TRUE(m_pWindow->Rows().empty());
  m_pWindow->OpenAndRun(Write("unknown.ktv", "D1 Q\n1 1\n"));
  EXPECT_TRUE(m_pWindow->Summary()->text().contains("unknown signal 'Q'"));
}

}  // namespace
