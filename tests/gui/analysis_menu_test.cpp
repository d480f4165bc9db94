// "Circuito ▸ Analizar circuito..." in the real main window: the half adder drawn gives its
// table through the batch engine on the window's worker thread; a latch is said to hold
// state; "Construir circuito" opens the built circuit as the document.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "gui/qt_analysis_commands.h"
#include "gui/qt_analysis_window.h"
#include "gui/qt_main_window.h"
#include "model/test_vector_file.h"
#include "resources/analysis_texts.h"
#include "resources/ids.h"
#include "tests/document/circuit_samples.h"
#include "tests/gui/qt_window_fixture.h"

namespace {

using samples::Connect;
using samples::Place;

class AnalysisMenuTest : public QtWindowTest {
 protected:
  void Show(std::unique_ptr<CDataModel> pCircuit) {
    Doc().SetCircuit(std::shared_ptr<CDataModel>(std::move(pCircuit)));
    m_pWindow->GetView().OnUpdate();
  }
  // Chooses the menu item and waits for the table.
  CQtAnalysisWindow* Analyse() {
    m_pWindow->Dispatch(ID_CIRCUIT_ANALYSE);
    CQtAnalysisWindow* pAnalysis = m_pWindow->AnalysisCommands().Window();
    if (pAnalysis != nullptr && pAnalysis->IsBusy()) {
      QSignalSpy finished(pAnalysis, &CQtAnalysisWindow::analysisFinished);
      EXPECT_TRUE(finished.wait(20000));
    }
    return pAnalysis;
  }
};

std::unique_ptr<CDataModel> HalfAdder() {
  auto pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *pCircuit;
  auto* pA = Place<CSymbol_DATA>(c, 91, 76);
  auto* pB = Place<CSymbol_DATA>(c, 91, 178);
  auto* pXor = Place<CSymbol_XOR>(c, 335, 76);
  auto* pAnd = Place<CSymbol_AND>(c, 335, 178);
  for (CLogicSymbol* pGate : {static_cast<CLogicSymbol*>(pXor), static_cast<CLogicSymbol*>(pAnd)}) {
    Connect(c, pA->Outputs()[0].get(), pGate->Inputs()[0].get());
    Connect(c, pB->Outputs()[0].get(), pGate->Inputs()[1].get());
  }
  return pCircuit;
}

TEST_F(AnalysisMenuTest, TheHalfAdderGivesItsTableAndIsBuiltBackAsTheDocument) {
  EXPECT_EQ(m_pWindow->GetFrame().FindAnsweringTarget(ID_CIRCUIT_ANALYSE), CMDTARGET_ANALYSIS);
  QMenu* pCircuit = m_pWindow->menuBar()->actions()[3]->menu();
  ASSERT_NE(pCircuit, nullptr);
  EXPECT_EQ(pCircuit->actions().front()->text(), QStringLiteral("&Analizar circuito..."));
  Show(HalfAdder());

  CQtAnalysisWindow* pAnalysis = Analyse();
  ASSERT_NE(pAnalysis, nullptr);
  EXPECT_TRUE(pAnalysis->isVisible());
  const CFunctionTable& table = pAnalysis->Table();
  EXPECT_EQ(table.Inputs(), (std::vector<std::string>{"D1", "D2"}));
  EXPECT_EQ(table.Outputs(), (std::vector<std::string>{"XOR_2_out0", "AND_3_out0"}));
  const TableCell expected[4][2] = {{CELL_0, CELL_0}, {CELL_1, CELL_0}, {CELL_1, CELL_0}, {CELL_0, CELL_1}};
  for (uint64_t nRow = 0; nRow < 4; ++nRow)
    for (int nOutput = 0; nOutput < 2; ++nOutput)
      EXPECT_EQ(table.Cell(nRow, nOutput), expected[nRow][nOutput]) << nRow << " " << nOutput;
  EXPECT_FALSE(pAnalysis->StatusLabel()->text().contains(QString::fromUtf8(analysis_text::kHoldsState.c_str())));

  // The table as vectors: every row, read back by the vectors file's parser.
  const std::string vectors = pAnalysis->VectorsText();
  EXPECT_NE(vectors.find("D1 D2 XOR_2_out0 AND_3_out0\n"), std::string::npos) << vectors;
  for (const char* row :
       {"0  0  0          0\n", "0  1  1          0\n", "1  0  1          0\n", "1  1  0          1\n"})
    EXPECT_NE(vectors.find(row), std::string::npos) << row << " in\n" << vectors;
  CVectorError error;
  EXPECT_TRUE(CTestVectorFile::Parse(vectors, error).has_value()) << error.Describe();

  // Chosen again, the same window takes the circuit as it stands now.
  const CDataModel* pOld = Doc().Circuit().get();
  EXPECT_EQ(Analyse(), pAnalysis);

  pAnalysis->BuildCircuit(GATES_NAND);
  const CDataModel& built = *Doc().Circuit();
  ASSERT_NE(&built, pOld);
  size_t nData = 0;
  for (const auto& pSymbol : built.GetSymbols()) {
    EXPECT_TRUE(pSymbol->Kind() == KIND_DATA || pSymbol->Kind() == KIND_NAND) << pSymbol->Kind();
    nData += pSymbol->Kind() == KIND_DATA;
  }
  EXPECT_EQ(nData, 2u);
  EXPECT_TRUE(Doc().IsModified());
}

// A latch ends otherwise from the all-low state than from its own: the window says the
// circuit holds state.
TEST_F(AnalysisMenuTest, ALatchIsSaidToHoldState) {
  auto pLatch = samples::GatedLatch();
  // Q held at 1 (the set and reset sides high, Q high, Q' low), read through a gate whose
  // output drives nothing, so that the table has an output.
  const auto& symbols = pLatch->GetSymbols();
  for (size_t i : {2u, 3u, 4u}) symbols[i]->Outputs()[0]->m_nValue = 1;
  auto* pRead = Place<CSymbol_AND>(*pLatch, 457, 76);
  Connect(*pLatch, symbols[4]->Outputs()[0].get(), pRead->Inputs()[0].get());
  Connect(*pLatch, symbols[4]->Outputs()[0].get(), pRead->Inputs()[1].get());
  // The held values reach the inputs they feed, as a settled circuit's do.
  for (const auto& pLink : pLatch->GetLinks()) pLink->Propagate();
  Show(std::move(pLatch));
  CQtAnalysisWindow* pAnalysis = Analyse();
  ASSERT_NE(pAnalysis, nullptr);
  EXPECT_TRUE(pAnalysis->StatusLabel()->text().contains(QString::fromUtf8(analysis_text::kHoldsState.c_str())))
      << pAnalysis->StatusLabel()->text().toStdString();
}

}  // namespace
