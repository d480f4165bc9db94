/*
 * Exercises the contactor, a symbol with one input and one output that hands its input on a step
 * later. Most cases work on a lone symbol built with kPrototype, which starts at (-200, -200), and
 * follow its position together with the earlier place kept in m_ptSaved. The timing case wires
 * symbols into a CDataModel and advances it with RunLogicStep, while the last one calls Evaluate
 * directly.
 */
#include <gtest/gtest.h>

#include "symbols/symbol_cnct.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_not.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

TEST(Contactor, PrototypeHasBothContactsOnItsCentre) {
  CSymbol_CNCT cnct(kPrototype);
  EXPECT_EQ(cnct.Kind(), KIND_CNCT);
  EXPECT_EQ(cnct.BitmapId(), 346);
  EXPECT_EQ(cnct.Pos(), (POINT{-200, -200}));
  ASSERT_EQ(cnct.Inputs().size(), 1u);
  ASSERT_EQ(cnct.Outputs().size(), 1u);
  EXPECT_EQ(cnct.Inputs()[0]->m_ptPos, cnct.Pos());
  EXPECT_EQ(cnct.Outputs()[0]->m_ptPos, cnct.Pos());
  EXPECT_EQ(cnct.m_ptSaved, (POINT{0, 0}));
  cnct.MoveTo(100, 50);
  EXPECT_EQ(cnct.GetBody(), (RECT{90, 40, 110, 60}));
  // Only the small body counts for overlaps, but a click anywhere in the frame hits it.
  EXPECT_TRUE(cnct.HitTest(POINT{70, 25}));
  // At (100, 50) the frame runs from (70, 25) to (130, 75). Its top left corner still hits, but x
  // = 130 lies on the right edge, which is outside.
  EXPECT_FALSE(cnct.HitTest(POINT{130, 50}));
}

TEST(Contactor, RestorePositionSwapsWithTheRememberedPlace) {
  CSymbol_CNCT cnct(kPrototype);
  cnct.MoveTo(300, 200);
  cnct.MoveTo(100, 50);
  EXPECT_EQ(cnct.m_ptSaved, (POINT{300, 200}));
  // Position and remembered place change places, so a second call undoes the first. Contacts and
  // bounds must move along.
  cnct.RestorePosition();
  EXPECT_EQ(cnct.Pos(), (POINT{300, 200}));
  EXPECT_EQ(cnct.Inputs()[0]->m_ptPos, (POINT{300, 200}));
  EXPECT_EQ(cnct.Bounds(), (RECT{270, 175, 330, 225}));
  cnct.RestorePosition();
  EXPECT_EQ(cnct.Pos(), (POINT{100, 50}));
  // Dragging by a delta leaves the remembered place alone.
  cnct.MoveBy(10, 10);
  EXPECT_EQ(cnct.m_ptSaved, (POINT{300, 200}));
  // PlaceAt remembers the place it leaves, here (110, 60) after the MoveBy.
  cnct.PlaceAt(0, 0);
  EXPECT_EQ(cnct.m_ptSaved, (POINT{110, 60}));
}

TEST(Contactor, CopyForgetsTheRememberedPlaceAndStorageKeepsIt) {
  CSymbol_CNCT cnct(kPrototype);
  cnct.MoveTo(100, 50);
  std::unique_ptr<CLogicSymbol> pCopy(cnct.Clone());
  EXPECT_EQ(static_cast<CSymbol_CNCT*>(pCopy.get())->m_ptSaved, (POINT{0, 0}));
  EXPECT_EQ(pCopy->Pos(), (POINT{100, 50}));

  auto pRead = RoundTrip(cnct);
  // This is the prototype's starting place, which MoveTo(100, 50) put into m_ptSaved.
  EXPECT_EQ(pRead->m_ptSaved, (POINT{-200, -200}));
  EXPECT_EQ(pRead->Pos(), (POINT{100, 50}));
  // The remembered place is the last 8 bytes of the record.
  auto bytes = StoreObject(cnct);
  // Four bytes less leave only half of the remembered point.
  bytes.resize(bytes.size() - 4);
  try {
    LoadObject<CSymbol_CNCT>(bytes, RUNTIME_CLASS(CSymbol_CNCT));
    FAIL() << "a short remembered place was accepted";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

TEST(Contactor, BranchesAGateOutputOneStepLaterThanADirectLink) {
  CDataModel model;
  auto* pSource = Place<CSymbol_DATA>(model, 100, 100);
  auto* pCnct = Place<CSymbol_CNCT>(model, 200, 100);
  auto* pFirst = Place<CSymbol_NOT>(model, 300, 100);
  auto* pSecond = Place<CSymbol_NOT>(model, 300, 200);
  auto* pDirect = Place<CSymbol_NOT>(model, 300, 300);
  Connect(model, pSource->Outputs()[0].get(), pCnct->Inputs()[0].get());
  Connect(model, pCnct->Outputs()[0].get(), pFirst->Inputs()[0].get());
  Connect(model, pCnct->Outputs()[0].get(), pSecond->Inputs()[0].get());
  Connect(model, pSource->Outputs()[0].get(), pDirect->Inputs()[0].get());
  pSource->m_nBit = 1;
  model.RunLogicStep();
  // One step takes the bit over the direct link. The gates behind the contactor need a second one,
  // because its output still holds the old 0.
  EXPECT_EQ(pDirect->Inputs()[0]->m_nValue, 1);
  EXPECT_EQ(pFirst->Inputs()[0]->m_nValue, 0);
  model.RunLogicStep();
  EXPECT_EQ(pFirst->Inputs()[0]->m_nValue, 1);
  EXPECT_EQ(pSecond->Inputs()[0]->m_nValue, 1);
}

// Only a damaged file gives a contactor without one of its contacts.
TEST(Contactor, MissingContactsEvaluateWithoutEffect) {
  CSymbol_CNCT noInput(kPrototype);
  noInput.DropInputs(1);
  noInput.Outputs()[0]->m_nValue = 1;
  noInput.Evaluate();
  // The output was set to 1 beforehand because a 0 could not show whether Evaluate had cleared it.
  EXPECT_EQ(noInput.Outputs()[0]->m_nValue, 1);
  CSymbol_CNCT noOutput(kPrototype);
  noOutput.DropOutputs(1);
  noOutput.Inputs()[0]->m_nValue = 1;
  noOutput.Evaluate();
  EXPECT_EQ(noOutput.Inputs()[0]->m_nValue, 1);
}

}  // namespace
