// The analysis window on its own: the table, the forms and the map following each other,
// expressions applied, long work shown and cancelled, circuits built.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <set>

#include "gui/qt_analysis_table_model.h"
#include "gui/qt_analysis_window.h"
#include "gui/qt_karnaugh_widget.h"
#include "model/symbol_kind.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own window. Results
// arrive through the event loop, which is why the tests wait for analysisFinished before they read
// the table or the status.
class AnalysisWindowTest : public testing::Test {
 protected:
  void SetUp() override { EnsureQtApp(); }

  // Applies the expressions and waits until the window shows their table.
  void Apply(const char* pszText) {
    // The spy has to exist before the work starts, as it records only what is emitted after its
    // construction. wait() in turn succeeds only on a signal that arrives while it runs the event
    // loop.
    QSignalSpy finished(&m_window, &CQtAnalysisWindow::analysisFinished);
    ASSERT_TRUE(m_window.ApplyExpressions(QString::fromUtf8(pszText)));
    ASSERT_TRUE(finished.wait(10000));
  }
  QString Cell(int nRow, int nColumn) const {
    return m_window.TableModel()->data(m_window.TableModel()->index(nRow, nColumn), Qt::DisplayRole).toString();
  }

  CQtAnalysisWindow m_window;
};

TEST_F(AnalysisWindowTest, HalfAdderShowsItsTableFormsAndExpressions) {
  Apply("S = A ^ B; C = A & B");
  EXPECT_EQ(m_window.TableModel()->rowCount(), 4);
  EXPECT_EQ(m_window.TableModel()->columnCount(), 4);
  EXPECT_EQ(m_window.TableModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "S");
  // Columns are A, B, S, C, and A is the high bit of the row number: row 2 is A=1, B=0.
  const char* rows[4][4] = {{"0", "0", "0", "0"}, {"0", "1", "1", "0"}, {"1", "0", "1", "0"}, {"1", "1", "0", "1"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Cell(r, c), rows[r][c]) << r << "," << c;
  const QString forms = m_window.FormsView()->toPlainText();
  // S is 1 in rows 1 and 2, which gives the two products here; its zeros in rows 0 and 3 give the
  // two sums of the next check.
  EXPECT_TRUE(forms.contains("S = A & ~B | ~A & B")) << forms.toStdString();
  EXPECT_TRUE(forms.contains("S = (A | B) & (~A | ~B)")) << forms.toStdString();
  EXPECT_TRUE(forms.contains(QString::fromUtf8("Quine–McCluskey, mínimo exacto")));
  EXPECT_EQ(m_window.TableText(), "A B | S C\n0 0 | 0 0\n0 1 | 1 0\n1 0 | 1 0\n1 1 | 0 1\n");
}

TEST_F(AnalysisWindowTest, ClickedOutputCellStepsAndFormsMapAndExpressionsFollow) {
  Apply("S = A ^ B; C = A & B");
  QTableView* pView = m_window.TableView();
  m_window.resize(900, 600);
  m_window.show();
  // The click below goes to a position taken from the view's layout, so the window must be on
  // screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  // C in row 2 (A=1, B=0): 0 -> 1, so C becomes A.
  const QRect cell = pView->visualRect(m_window.TableModel()->index(2, 3));
  // C is now 1 in rows 2 and 3, exactly where A is 1, so B drops out of its form.
  QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(Cell(2, 3), "1");
  EXPECT_TRUE(m_window.FormsView()->toPlainText().contains("C = A\n"))
      << m_window.FormsView()->toPlainText().toStdString();
  // The line break in the searched text matters: without it the old "C = A & B" would match as
  // well.
  EXPECT_TRUE(m_window.ExpressionEdit()->toPlainText().contains("C = A\n"));
  // Once more: X, which the forms may use either way; the map shows it.
  QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(Cell(2, 3), "X");
  // The map of C: a click on the cell of row 0 makes it 1.
  m_window.MapOutputBox()->setCurrentIndex(1);
  CQtKarnaughWidget* pMap = m_window.MapWidget();
  pMap->resize(pMap->sizeHint());
  // RowAt must undo CellCentre; otherwise the click below would step another row's cell.
  const QPoint centre = pMap->CellCentre(0);
  EXPECT_EQ(pMap->RowAt(centre), 0);
  QTest::mouseClick(pMap, Qt::LeftButton, {}, centre);
  EXPECT_EQ(Cell(0, 3), "1");
}

TEST_F(AnalysisWindowTest, FaultyExpressionsNameThePlaceAndKeepTheTable) {
  Apply("S = A ^ B");
  // Both lines are faulty, the second for its unclosed parenthesis, but the message names only the
  // first fault.
  EXPECT_FALSE(m_window.ApplyExpressions("S = A ^\nC = (A & B"));
  EXPECT_EQ(m_window.ExpressionError()->text().toStdString(),
            "línea 1, columna 8: se esperaba un nombre, 0, 1, «~» o «(»");
  // "S = A ^" has seven characters, so the missing operand is at column 8 counted from 1, which is
  // cursor position 7 counted from 0.
  EXPECT_EQ(m_window.ExpressionEdit()->textCursor().position(), 7);
  // Still A, B and S: a C taken from the refused text would have made four columns.
  EXPECT_EQ(m_window.TableModel()->columnCount(), 3);
}

TEST_F(AnalysisWindowTest, LongWorkShowsProgressAndCancels) {
  QSignalSpy finished(&m_window, &CQtAnalysisWindow::analysisFinished);
  m_window.StartAnalysis([](const std::function<bool(uint64_t, uint64_t)>& progress, const std::atomic<bool>& bCancel,
                            std::string&) -> std::optional<CAnalysedTable> {
    // The work never ends by itself, so the busy checks below cannot race with its completion;
    // only the cancel flag or a false from progress stops it.
    for (uint64_t n = 0; !bCancel; ++n)
      if (!progress(n % 1000, 1000)) break;
    return std::nullopt;
  });
  EXPECT_TRUE(m_window.IsBusy());
  // The window is not shown in this test, so isVisible() would be false for each child; isHidden()
  // tells whether the widget itself was hidden.
  EXPECT_FALSE(m_window.ProgressBar()->isHidden());
  EXPECT_FALSE(m_window.CancelButton()->isHidden());
  QTest::mouseClick(m_window.CancelButton(), Qt::LeftButton);
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_FALSE(m_window.IsBusy());
  EXPECT_TRUE(m_window.ProgressBar()->isHidden());
  EXPECT_EQ(m_window.StatusLabel()->text(), QString::fromUtf8("Cálculo cancelado"));
}

TEST_F(AnalysisWindowTest, ProblemsOfTheWorkAreShown) {
  QSignalSpy finished(&m_window, &CQtAnalysisWindow::analysisFinished);
  // A work function that fails returns nullopt and leaves its reason in the string, which the
  // status label then shows word for word.
  m_window.StartAnalysis([](const auto&, const auto&, std::string& strProblem) -> std::optional<CAnalysedTable> {
    strProblem = "more than 24 input bits";
    return std::nullopt;
  });
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_EQ(m_window.StatusLabel()->text(), "more than 24 input bits");
}

TEST_F(AnalysisWindowTest, StatesAndOscillationsAreSaid) {
  QSignalSpy finished(&m_window, &CQtAnalysisWindow::analysisFinished);
  CFunctionTable table({"A"}, {"Q"});
  table.SetCell(1, 0, CELL_E);
  m_window.ShowTable({table, true, 1});
  // A finished table handed to ShowTable is also announced by analysisFinished from the event
  // loop, just like computed work.
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_TRUE(m_window.StatusLabel()->text().contains(QString::fromUtf8("guarda estado")));
  EXPECT_TRUE(m_window.StatusLabel()->text().contains(QString::fromUtf8("oscila")));
  EXPECT_EQ(Cell(1, 1), "E");
}

TEST_F(AnalysisWindowTest, BuildUsesAppliedExpressionsOrTheMinimisedSums) {
  // One set of symbol kinds per build, in the order of the builds, so the index tells which build
  // is checked.
  std::vector<std::set<int>> kinds;
  m_window.SetBuildHandler([&](CBuiltCircuit built) {
    std::set<int> used;
    for (const auto& pSymbol : built.m_pCircuit->GetSymbols()) used.insert(pSymbol->Kind());
    kinds.push_back(used);
    EXPECT_EQ(built.m_inputs.size(), 2u);
  });
  Apply("S = A ^ B; C = A & B");
  m_window.GateBox()->setCurrentIndex(0);
  // This build goes through the button and takes its gates from the box; the two later ones name
  // theirs in the call.
  QTest::mouseClick(m_window.findChild<QPushButton*>("analysisBuild"), Qt::LeftButton);
  m_window.BuildCircuit(GATES_NAND);
  // After an edit the table is no longer the expressions': the sums are built, no XOR.
  m_window.TableModel()->ToggleCell(m_window.TableModel()->index(0, 3));
  // The edit turned C to 1 in row 0, so C is 1 in rows 0 and 3 and needs two products joined by an
  // OR.
  m_window.BuildCircuit(GATES_AND_OR_NOT);
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_TRUE(kinds[0].count(KIND_XOR));
  // Comparing the whole set also proves that no other kind of gate slipped into the NAND circuit.
  EXPECT_EQ(kinds[1], (std::set<int>{KIND_DATA, KIND_NAND}));
  EXPECT_FALSE(kinds[2].count(KIND_XOR));
  EXPECT_TRUE(kinds[2].count(KIND_OR));
}

}  // namespace
