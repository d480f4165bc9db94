/*
 * Checks the six logic gates alone and inside a circuit: their truth tables, the geometry they are
 * created with, and what survives cloning and storage. Gates start as prototypes and are either
 * evaluated directly or placed in a CDataModel, whose RunLogicStep evaluates the symbols and then
 * carries values over the links. That order gives a chain a delay of one step per gate. A clone
 * starts with cleared contact values, while a gate read from storage returns with the values it
 * had.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "symbols/symbol_and.h"
#include "symbols/symbol_nand.h"
#include "symbols/symbol_nor.h"
#include "symbols/symbol_not.h"
#include "symbols/symbol_or.h"
#include "symbols/symbol_xor.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

// The length of inputs is also the expected contact count: one entry for NOT, two for the other
// gates.
struct GateCase {
  int nKind;
  std::vector<int32_t> inputs;
  int32_t nExpected;
};

std::unique_ptr<CLogicSymbol> MakeGate(int nKind) { return CreateSymbolPrototype(nKind); }

TEST(GateEvaluate, TruthTables) {
  // Apart from XOR, the gates take a nonzero input as true and answer 0 or 1: AND of 5 and -1
  // gives 1, where a bitwise AND would give 5. XOR works on the bits, so 5 and 1 (101 and 001)
  // give 4.
  const GateCase cases[] = {
      {KIND_NOT, {0}, 1},     {KIND_NOT, {1}, 0},     {KIND_NOT, {7}, 0},
      {KIND_AND, {1, 1}, 1},  {KIND_AND, {1, 0}, 0},  {KIND_AND, {0, 1}, 0},
      {KIND_AND, {0, 0}, 0},  {KIND_AND, {5, -1}, 1}, {KIND_NAND, {1, 1}, 0},
      {KIND_NAND, {1, 0}, 1}, {KIND_NAND, {0, 1}, 1}, {KIND_NAND, {0, 0}, 1},
      {KIND_NAND, {2, 3}, 0}, {KIND_OR, {0, 0}, 0},   {KIND_OR, {1, 0}, 1},
      {KIND_OR, {0, 1}, 1},   {KIND_OR, {1, 1}, 1},   {KIND_OR, {0, 9}, 1},
      {KIND_NOR, {0, 0}, 1},  {KIND_NOR, {1, 0}, 0},  {KIND_NOR, {0, 1}, 0},
      {KIND_NOR, {1, 1}, 0},  {KIND_NOR, {4, 0}, 0},  {KIND_XOR, {1, 0}, 1},
      {KIND_XOR, {0, 1}, 1},  {KIND_XOR, {0, 0}, 0},  {KIND_XOR, {1, 1}, 0},
      {KIND_XOR, {5, 1}, 4},  // the stored integers as they are
  };
  for (const GateCase& c : cases) {
    auto pGate = MakeGate(c.nKind);
    ASSERT_EQ(pGate->Inputs().size(), c.inputs.size()) << "kind " << c.nKind;
    for (size_t i = 0; i < c.inputs.size(); ++i) pGate->Inputs()[i]->m_nValue = c.inputs[i];
    // 99 is not an expected result in the table, so an Evaluate that leaves the output alone fails
    // even where 0 is expected.
    pGate->Outputs()[0]->m_nValue = 99;
    pGate->Evaluate();
    EXPECT_EQ(pGate->Outputs()[0]->m_nValue, c.nExpected)
        << "kind " << c.nKind << " inputs " << c.inputs[0]
        << (c.inputs.size() > 1 ? "," + std::to_string(c.inputs[1]) : "");
    for (size_t i = 0; i < c.inputs.size(); ++i) EXPECT_EQ(pGate->Inputs()[i]->m_nValue, c.inputs[i]);
  }
}

TEST(GateEvaluate, FreshInvertingGatesDriveHighAfterOneStep) {
  CDataModel model;
  auto* pNot = Place<CSymbol_NOT>(model, 100, 100);
  auto* pNand = Place<CSymbol_NAND>(model, 200, 100);
  auto* pNor = Place<CSymbol_NOR>(model, 300, 100);
  auto* pAnd = Place<CSymbol_AND>(model, 400, 100);
  // The unlinked inputs still read 0, so a single step takes the three inverting gates to 1. AND
  // is the contrast and stays at 0.
  model.RunLogicStep();
  EXPECT_EQ(pNot->Outputs()[0]->m_nValue, 1);
  EXPECT_EQ(pNand->Outputs()[0]->m_nValue, 1);
  EXPECT_EQ(pNor->Outputs()[0]->m_nValue, 1);
  EXPECT_EQ(pAnd->Outputs()[0]->m_nValue, 0);
}

TEST(GateEvaluate, ChainSettlesOneGatePerStep) {
  CDataModel model;
  auto* pFirst = Place<CSymbol_NOT>(model, 100, 100);
  auto* pSecond = Place<CSymbol_NOT>(model, 200, 100);
  // pFirst stands before pSecond in the model, yet its new 1 must not reach pSecond within the
  // same step. The output of pSecond therefore goes to 1 first and falls to 0 in the next step.
  Connect(model, pFirst->Outputs()[0].get(), pSecond->Inputs()[0].get());
  model.RunLogicStep();                           // first drives 1, the link carries it
  EXPECT_EQ(pSecond->Outputs()[0]->m_nValue, 1);  // still from its own 0 input
  model.RunLogicStep();
  EXPECT_EQ(pSecond->Outputs()[0]->m_nValue, 0);
}

// Symbols read from a damaged file may lack contacts: evaluating them must not crash.
TEST(GateEvaluate, GateWithoutContactsEvaluatesWithoutEffect) {
  for (int nKind : {KIND_NOT, KIND_AND, KIND_XOR, KIND_OR, KIND_NAND, KIND_NOR}) {
    // Missing outputs leave nowhere to write and missing inputs nothing to read, so each case is
    // tried on its own gate. The loop has no expectations: getting through it is the check.
    std::unique_ptr<CLogicSymbol> pGate(MakeGate(nKind)->Clone());
    pGate->DropOutputs(pGate->Outputs().size());
    pGate->Evaluate();
    auto pNoInputs = MakeGate(nKind);
    pNoInputs->DropInputs(pNoInputs->Inputs().size());
    pNoInputs->Evaluate();
  }
  CSymbol_XOR xorGate(kPrototype);
  // XOR takes the missing input as 0, so the remaining 1 comes out as 1 ^ 0 = 1.
  xorGate.DropInputs(1);
  xorGate.Inputs()[0]->m_nValue = 1;
  xorGate.Evaluate();
  EXPECT_EQ(xorGate.Outputs()[0]->m_nValue, 1);
}

TEST(GatePrototype, GeometryOfEveryGate) {
  for (int nKind : {KIND_NOT, KIND_AND, KIND_XOR, KIND_OR, KIND_NAND, KIND_NOR}) {
    auto pGate = MakeGate(nKind);
    SCOPED_TRACE(nKind);
    EXPECT_EQ(pGate->Kind(), nKind);
    EXPECT_TRUE(pGate->IsFloating());
    EXPECT_EQ(pGate->Pos(), (POINT{-200, -200}));
    // The bounds are 60 by 50 pixels around (-200, -200) for the six gates. The body, which
    // decides collisions, is smaller and depends on the kind: 56 by 44 for NOT, 60 by 34 for the
    // others.
    EXPECT_EQ(pGate->Bounds(), (RECT{-230, -225, -170, -175}));
    ASSERT_EQ(pGate->Outputs().size(), 1u);
    EXPECT_EQ(pGate->Outputs()[0]->m_ptPos, (POINT{-173, -200}));
    EXPECT_EQ(pGate->Outputs()[0]->m_nType, CONTACT_OUTPUT);
    if (nKind == KIND_NOT) {
      ASSERT_EQ(pGate->Inputs().size(), 1u);
      EXPECT_EQ(pGate->Inputs()[0]->m_ptPos, (POINT{-227, -200}));
      EXPECT_EQ(pGate->GetBody(), (RECT{-228, -222, -172, -178}));
    } else {
      ASSERT_EQ(pGate->Inputs().size(), 2u);
      EXPECT_EQ(pGate->Inputs()[0]->m_ptPos, (POINT{-227, -207}));
      EXPECT_EQ(pGate->Inputs()[1]->m_ptPos, (POINT{-227, -193}));
      EXPECT_EQ(pGate->GetBody(), (RECT{-230, -217, -170, -183}));
    }
  }
  EXPECT_EQ(CSymbol_AND(kPrototype).BitmapId(), 314);
  EXPECT_EQ(CSymbol_NOT(kPrototype).BitmapId(), 316);
  EXPECT_EQ(CSymbol_XOR(kPrototype).BitmapId(), 319);
}

TEST(GatePrototype, BodiesCollideOnlyWhenCloserThan35Pixels) {
  CDataModel model;
  Place<CSymbol_AND>(model, 100, 100);
  CSymbol_OR other(kPrototype);
  // The placed AND has a body from y 83 to 117. At 135 the other body starts at 118 and is clear
  // of it; at 134 it starts at 117, and sharing that edge already counts as an overlap.
  other.MoveTo(100, 135);
  EXPECT_FALSE(model.OverlapsSymbol(&other, other.GetBody()));
  other.MoveTo(100, 134);
  EXPECT_TRUE(model.OverlapsSymbol(&other, other.GetBody()));
}

TEST(GateCopy, CopyHasSamePlacesButFreshValuesAndNoLinks) {
  CSymbol_NAND gate(kPrototype);
  gate.MoveTo(100, 100);
  // The values, the link count and the selection set here must stay behind with the original. A
  // copied link count would claim links that the clone does not have.
  gate.Outputs()[0]->m_nValue = 1;
  gate.Outputs()[0]->m_nLinks = 2;
  gate.Inputs()[1]->m_nValue = 1;
  gate.SetSelected(TRUE);
  std::unique_ptr<CLogicSymbol> pCopy(gate.Clone());
  // The clone is held as the base type, so the cast proves that the concrete class was kept.
  ASSERT_NE(dynamic_cast<CSymbol_NAND*>(pCopy.get()), nullptr);
  EXPECT_FALSE(pCopy->IsFloating());
  EXPECT_FALSE(pCopy->IsSelected());
  EXPECT_EQ(pCopy->Bounds(), gate.Bounds());
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(pCopy->Inputs()[i]->m_ptPos, gate.Inputs()[i]->m_ptPos);
    EXPECT_NE(pCopy->Inputs()[i].get(), gate.Inputs()[i].get());
    EXPECT_EQ(pCopy->Inputs()[i]->m_nValue, 0);
  }
  EXPECT_EQ(pCopy->Outputs()[0]->m_nValue, 0);
  EXPECT_EQ(pCopy->Outputs()[0]->m_nLinks, 0);
}

TEST(GateSerialize, RoundTripKeepsGeometryAndValues) {
  CSymbol_XOR gate(kPrototype);
  // The moved position and the output of 1 differ from a new prototype's state, so finding them
  // later shows that they came from the record.
  gate.MoveTo(300, 200);
  gate.Outputs()[0]->m_nValue = 1;
  auto pRead = RoundTrip(gate);
  EXPECT_STREQ(pRead->GetRuntimeClass()->m_lpszClassName, "CSymbol_XOR");
  EXPECT_EQ(pRead->Kind(), KIND_XOR);
  EXPECT_EQ(pRead->BitmapId(), 319);
  EXPECT_FALSE(pRead->IsFloating());
  EXPECT_EQ(pRead->Pos(), (POINT{300, 200}));
  EXPECT_EQ(pRead->Bounds(), gate.Bounds());
  ASSERT_EQ(pRead->Inputs().size(), 2u);
  EXPECT_EQ(pRead->Outputs()[0]->m_nValue, 1);
}

// The editor trusts the kind code (a kind 14 symbol is handled as a label), so a gate
// record that claims another kind is refused instead of loaded.
TEST(GateSerialize, BodyWithAnotherKindIsRefused) {
  // Class name and kind disagree here: the record is named CSymbol_AND while its common part
  // carries KIND_TEXT.
  auto bytes = HandMadeRecord("CSymbol_AND", [](CArchive& ar) {
    WriteBareCommonPart(ar, KIND_TEXT, POINT{0, 0}, RECT{-30, -25, 30, 25});
  });
  try {
    LoadObject<CLogicSymbol>(bytes, RUNTIME_CLASS(CLogicSymbol));
    FAIL() << "a gate record of kind 14 was accepted";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
  }
}

}  // namespace
