// The undo history on a circuit of its own: scattered removals put back in place, the
// memory budget, the saved state, and a circuit that changed behind its back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/circuit_file.h"
#include "document/undo_history.h"
#include "tests/document/circuit_samples.h"

namespace {

using samples::Connect;
using samples::Place;

// A history listening to a circuit of its own.
struct CRecordedCircuit {
  CDataModel circuit;
  CUndoHistory history;
  explicit CRecordedCircuit(size_t nBudget = CUndoHistory::kDefaultBudgetBytes) : history(nBudget) {
    circuit.AddListener(&history);
  }
  ~CRecordedCircuit() { circuit.RemoveListener(&history); }
  std::vector<uint8_t> Saved() const { return WriteCircuitDocument(circuit); }
};

// A row of n inverters, each driving the next.
void InverterChain(CDataModel& circuit, int n) {
  CLogicSymbol* pPrevious = nullptr;
  for (int i = 0; i < n; ++i) {
    auto* pNot = Place<CSymbol_NOT>(circuit, 91 + 122 * (i % 100), 76 + 102 * (i / 100));
    if (pPrevious != nullptr) Connect(circuit, pPrevious->Outputs()[0].get(), pNot->Inputs()[0].get());
    pPrevious = pNot;
  }
}

}  // namespace

// Every other symbol of a chain goes in one step, with the links around each; undo puts
// every symbol and link back at its place in the lists, redo takes the same ones again.
TEST(UndoHistory, ScatteredRemovalsComeBackInPlace) {
  CRecordedCircuit r;
  InverterChain(r.circuit, 12);
  r.history.Clear();
  const std::vector<uint8_t> before = r.Saved();
  std::vector<const CLogicSymbol*> kept;
  for (size_t i = 0; i < r.circuit.GetSymbols().size(); ++i) {
    r.circuit.GetSymbols()[i]->SetSelected(i % 2 == 0);
    if (i % 2 == 0) kept.push_back(r.circuit.GetSymbols()[i].get());
  }
  r.history.BeginStep(UNDO_DELETE);
  r.circuit.DeleteSelection();
  r.history.EndStep();
  const std::vector<uint8_t> after = r.Saved();
  ASSERT_EQ(r.circuit.GetSymbols().size(), 6u);
  ASSERT_TRUE(r.circuit.GetLinks().empty());

  ASSERT_TRUE(r.history.Undo(r.circuit));
  EXPECT_EQ(r.Saved(), before);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(r.circuit.GetSymbols()[2 * i].get(), kept[i]);
  ASSERT_TRUE(r.history.Redo(r.circuit));
  EXPECT_EQ(r.Saved(), after);
}

TEST(UndoHistory, OldestStepsGoPastTheBudget) {
  constexpr size_t kBudget = 16 * 1024;
  CRecordedCircuit r(kBudget);
  for (int i = 0; i < 200; ++i) Place<CSymbol_AND>(r.circuit, 91 + 122 * (i % 20), 76 + 102 * (i / 20));
  EXPECT_LE(r.history.GetUsedBytes(), kBudget);
  const size_t nKept = r.history.GetStepCount();
  EXPECT_GT(nKept, 10u);
  EXPECT_LT(nKept, 200u);
  while (r.history.Undo(r.circuit)) {
  }
  EXPECT_EQ(r.circuit.GetSymbols().size(), 200u - nKept) << "the oldest placements can no longer be undone";

  // A step larger than the whole budget is still kept, alone.
  CRecordedCircuit big(kBudget);
  InverterChain(big.circuit, 300);
  big.circuit.SelectAll(TRUE);
  big.history.BeginStep(UNDO_DELETE);
  big.circuit.DeleteSelection();
  big.history.EndStep();
  EXPECT_EQ(big.history.GetStepCount(), 1u);
  ASSERT_TRUE(big.history.Undo(big.circuit));
  EXPECT_EQ(big.circuit.GetSymbols().size(), 300u);
}

// Drawings of 10,000 symbols added and deleted again and again: the steps that keep them
// pile up to the default budget and no further.
TEST(UndoHistory, LargeStepsStayWithinTheDefaultBudget) {
  CRecordedCircuit r;
  for (int nRound = 0; nRound < 10; ++nRound) {
    r.history.BeginStep(UNDO_PASTE);
    InverterChain(r.circuit, 10000);
    r.history.EndStep();
    r.circuit.SelectAll(TRUE);
    r.history.BeginStep(UNDO_DELETE);
    r.circuit.DeleteSelection();
    r.history.EndStep();
    ASSERT_LE(r.history.GetUsedBytes(), CUndoHistory::kDefaultBudgetBytes);
  }
  EXPECT_LT(r.history.GetStepCount(), 20u) << "the oldest steps went";
  ASSERT_TRUE(r.history.Undo(r.circuit));
  EXPECT_EQ(r.circuit.GetSymbols().size(), 10000u);
  EXPECT_EQ(r.circuit.GetLinks().size(), 9999u);
}

TEST(UndoHistory, SavedStateFollowsUndoRedoAndForgetting) {
  CRecordedCircuit r;
  Place<CSymbol_AND>(r.circuit, 91, 76);
  r.history.MarkSaved();
  Place<CSymbol_OR>(r.circuit, 213, 76);
  EXPECT_FALSE(r.history.IsAtSavedState());
  r.history.Undo(r.circuit);
  EXPECT_TRUE(r.history.IsAtSavedState());
  r.history.Undo(r.circuit);
  EXPECT_FALSE(r.history.IsAtSavedState());
  r.history.Redo(r.circuit);
  EXPECT_TRUE(r.history.IsAtSavedState());
  r.history.ForgetSavedState();
  EXPECT_FALSE(r.history.IsAtSavedState());
  r.history.MarkSaved();
  r.history.Clear();
  EXPECT_TRUE(r.history.IsAtSavedState()) << "cleared at the saved state, it stays there";
}

// Played on a circuit that does not hold what the step recorded, the history refuses and
// forgets itself rather than delete or insert the wrong thing.
TEST(UndoHistory, ACircuitChangedBehindItsBackIsLeftAlone) {
  CRecordedCircuit r;
  Place<CSymbol_AND>(r.circuit, 91, 76);
  CDataModel other;
  Place<CSymbol_OR>(other, 91, 76);
  EXPECT_FALSE(r.history.Undo(other));
  EXPECT_FALSE(r.history.CanUndo());
  EXPECT_EQ(r.circuit.GetSymbols().size(), 1u);
  EXPECT_EQ(other.GetSymbols().size(), 1u);
}
