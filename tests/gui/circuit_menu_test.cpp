// The Circuito menu in the real main window on the offscreen platform: Paso and Reiniciar
// from their keys, buttons and items with the step count in the status bar, and "Probar con
// vectores…" opening the vectors window on the document's circuit.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "gui/qt_main_window.h"
#include "gui/qt_vectors_commands.h"
#include "gui/qt_vectors_window.h"
#include "model/timer_ids.h"
#include "resources/ids.h"
#include "tests/document/circuit_samples.h"
#include "tests/gui/qt_window_fixture.h"

namespace {

namespace fs = std::filesystem;

UINT CommandOf(const QAction* pAction) { return pAction->property("kestruneCommand").toUInt(); }

class CircuitMenuTest : public QtWindowTest {
 protected:
  void SetUp() override {
    QtWindowTest::SetUp();
    if (HasFatalFailure()) return;
    m_dir = fs::path(::testing::TempDir()) /
            (std::string("kestrune_circuit_menu_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
    Doc().SetCircuit(std::shared_ptr<CDataModel>(samples::GatedLatch()));
    m_pWindow->GetView().OnUpdate();
  }
  void TearDown() override {
    if (!m_dir.empty()) fs::remove_all(m_dir);
  }

  // The set side's NAND: both inputs low, so its first step takes it high.
  int SetGate() { return Doc().Circuit()->GetSymbols()[2]->Outputs()[0]->m_nValue; }
  QString StepPane() {
    m_pWindow->UpdateToolBars();
    return m_pWindow->IndicatorPane(ID_INDICATOR_STEPS)->text();
  }
  QShortcut* Shortcut(const QString& key) {
    for (QShortcut* pShortcut : m_pWindow->findChildren<QShortcut*>())
      if (pShortcut->key().toString(QKeySequence::PortableText) == key) return pShortcut;
    return nullptr;
  }
  QAction* PaletteButton(UINT nID) {
    for (QAction* pAction : m_pWindow->ToolBars().at(1)->actions())
      if (CommandOf(pAction) == nID) return pAction;
    return nullptr;
  }

  fs::path m_dir;
};

TEST_F(CircuitMenuTest, TheMenuStandsBetweenVerAndAyudaWithItsCommands) {
  const QList<QAction*> popups = m_pWindow->menuBar()->actions();
  ASSERT_EQ(popups.size(), 5);
  EXPECT_EQ(popups[2]->text(), QStringLiteral("&Ver"));
  EXPECT_EQ(popups[3]->text(), QStringLiteral("&Circuito"));
  EXPECT_EQ(popups[4]->text(), QStringLiteral("Ay&uda"));
  QMenu* pCircuit = popups[3]->menu();
  m_pWindow->UpdateMenu(pCircuit);
  std::vector<std::pair<UINT, QString>> items;
  for (QAction* pItem : pCircuit->actions())
    if (!pItem->isSeparator()) items.emplace_back(CommandOf(pItem), pItem->text());
  const std::vector<std::pair<UINT, QString>> expected = {
      {ID_CIRCUIT_ANALYSE, QStringLiteral("&Analizar circuito...")},
      {ID_CIRCUIT_TEST_VECTORS, QStringLiteral("Probar con &vectores...")},
      {ID_SIMULATOR_STEP, QStringLiteral("&Paso\tF8")},
      {ID_SIMULATOR_RESET, QStringLiteral("&Reiniciar\tCtrl+R")}};
  EXPECT_EQ(items, expected);
  for (QAction* pItem : pCircuit->actions()) EXPECT_TRUE(pItem->isEnabled()) << pItem->text().toStdString();
}

TEST_F(CircuitMenuTest, StepAndResetByKeyAndButtonCountInTheStatusBar) {
  EXPECT_EQ(StepPane(), QStringLiteral("Paso 0"));
  QShortcut* pF8 = Shortcut(QStringLiteral("F8"));
  QShortcut* pCtrlR = Shortcut(QStringLiteral("Ctrl+R"));
  ASSERT_NE(pF8, nullptr);
  ASSERT_NE(pCtrlR, nullptr);

  emit pF8->activated();
  EXPECT_EQ(SetGate(), 1);
  EXPECT_EQ(StepPane(), QStringLiteral("Paso 1"));
  QAction* pStepButton = PaletteButton(ID_SIMULATOR_STEP);
  ASSERT_NE(pStepButton, nullptr);
  pStepButton->trigger();
  EXPECT_EQ(StepPane(), QStringLiteral("Paso 2"));

  emit pCtrlR->activated();
  EXPECT_EQ(SetGate(), 0);
  EXPECT_EQ(StepPane(), QStringLiteral("Paso 0"));

  // While the simulator runs, its timer steps: the button and the key are off.
  m_pWindow->Dispatch(ID_SIMULATOR);
  EXPECT_FALSE(pStepButton->isEnabled());
  emit pF8->activated();
  EXPECT_EQ(StepPane(), QStringLiteral("Paso 0"));
  EXPECT_TRUE(PaletteButton(ID_SIMULATOR_RESET)->isEnabled());
  // The running simulator's steps show at once, though nothing else updates the bars.
  m_pWindow->GetView().OnTimer(TIMER_EVALUATE);
  EXPECT_EQ(m_pWindow->IndicatorPane(ID_INDICATOR_STEPS)->text(), QStringLiteral("Paso 1"));
  m_pWindow->Dispatch(ID_SIMULATOR);
  EXPECT_TRUE(pStepButton->isEnabled());
}

// The command opens one window, runs the circuit's vectors file on the document's circuit
// and, chosen again, raises the same window and runs the file again.
TEST_F(CircuitMenuTest, TestWithVectorsRunsTheDocumentsCircuitInOneWindow) {
  EXPECT_EQ(m_pWindow->GetFrame().FindAnsweringTarget(ID_CIRCUIT_TEST_VECTORS), CMDTARGET_VECTORS);
  const fs::path path = m_dir / "latch.ktv";
  std::ofstream(path) << "D1 D2 NAND_4_out0\n"
                         "1 1 1\n"
                         "0 0 1\n"
                         "0 1 1   # wrong: the latch follows D1 to 0\n";
  CQtVectorsCommands& commands = m_pWindow->VectorsCommands();
  commands.Remember(path.string());

  m_pWindow->Dispatch(ID_CIRCUIT_TEST_VECTORS);
  CQtVectorsWindow* pVectors = commands.Window();
  ASSERT_NE(pVectors, nullptr);
  EXPECT_TRUE(pVectors->isVisible());
  pVectors->WaitForRun();
  ASSERT_EQ(pVectors->Rows().size(), 3u);
  EXPECT_FALSE(pVectors->Rows()[2].m_bPassed);

  // A click on the failing row puts the document's own circuit in its state and says so.
  ASSERT_TRUE(pVectors->ShowRow(2));
  const auto& symbols = Doc().Circuit()->GetSymbols();
  EXPECT_EQ(symbols[1]->Outputs()[0]->m_nValue, 1);  // D2, the enable
  EXPECT_EQ(symbols[4]->Outputs()[0]->m_nValue, 0);  // Q followed D1
  EXPECT_TRUE(m_pWindow->MessagePane()->text().contains(QStringLiteral("línea 4")))
      << m_pWindow->MessagePane()->text().toStdString();

  m_pWindow->Dispatch(ID_CIRCUIT_TEST_VECTORS);
  EXPECT_EQ(commands.Window(), pVectors);
  pVectors->WaitForRun();
  EXPECT_EQ(pVectors->Rows().size(), 3u);
}

// The file is the circuit's: remembering another is a change to the circuit, which its
// file keeps; a new document has none.
TEST_F(CircuitMenuTest, TheRememberedFileIsTheCircuitsAndGoesWithNew) {
  CQtVectorsCommands& commands = m_pWindow->VectorsCommands();
  commands.Remember("/d/latch.ktv");
  EXPECT_EQ(Doc().VectorsFile(), "/d/latch.ktv");
  EXPECT_TRUE(Doc().IsModified());
  ASSERT_TRUE(Doc().OnNewDocument());
  EXPECT_EQ(commands.RememberedPath(), "");
}

}  // namespace
