/*
 * Checks the part common to all logic symbols: where contacts are placed, how they follow the
 * anchor, what a copy keeps, and how selection, hit testing and pictures behave, plus the value
 * copy of a link. A symbol is built through the test class with bounds of 30 by 25 around its
 * anchor, and its contacts are placed from the anchor's position when they are added. Later moves
 * shift anchor, bounds and contacts together, so the expected points are all the anchor plus fixed
 * offsets.
 */
#include <gtest/gtest.h>

#include "model/logic_symbol.h"
#include "tests/fakes/scripted_dialog_host.h"
#include "tests/model/model_fixtures.h"

namespace {

// A fresh prototype as a kind's constructor builds it: anchored, then moved off-screen.
std::unique_ptr<CTestSymbol> Prototype(int nInputs, int nOutputs) {
  // The constructor leaves the symbol placed, so floating is switched on by hand. The offset comes
  // before the contacts are added, which makes them start out around (-200, -200).
  auto p = std::make_unique<CTestSymbol>(KIND_AND, 0, 0, 0, 0);
  p->SetFloating(TRUE);
  p->Offset(-200, -200);
  p->AddInputs(nInputs);
  p->AddOutputs(nOutputs);
  return p;
}

std::vector<POINT> Positions(const ContactList& list) {
  std::vector<POINT> out;
  for (const auto& c : list) out.push_back(c->m_ptPos);
  return out;
}

// Two contacts lie 14 apart, three lie 15 apart and four or more 10 apart, always centred on the
// anchor's y.
TEST(LogicSymbol, PlacementTableGivesEveryColumnTopToBottom) {
  const std::vector<std::vector<int>> rows = {{0},
                                              {-7, 7},
                                              {-15, 0, 15},
                                              {-15, -5, 5, 15},
                                              {-20, -10, 0, 10, 20},
                                              {-25, -15, -5, 5, 15, 25},
                                              {-30, -20, -10, 0, 10, 20, 30},
                                              {-35, -25, -15, -5, 5, 15, 25, 35}};
  for (int n = 1; n <= 8; ++n) {
    // Built without contacts, so that the lists hold just what the four calls below add.
    CTestSymbol s(KIND_AND, 100, 200, 0, 0);
    s.AddInputs(n);
    s.AddWideInputs(n);
    s.AddOutputs(n);
    s.AddWideOutputs(n);
    ASSERT_EQ(s.Inputs().size(), 2u * n);
    ASSERT_EQ(s.Outputs().size(), 2u * n);
    for (int i = 0; i < n; ++i) {
      const int y = 200 + rows[n - 1][i];
      // Normal columns lie 27 from the anchor and wide ones 42: with x = 100 that gives 73 and
      // 127, then 58 and 142. Wide contacts were added second, so they start at index n.
      EXPECT_EQ(s.Inputs()[i]->m_ptPos, (POINT{73, y})) << "n=" << n << " i=" << i;
      EXPECT_EQ(s.Inputs()[n + i]->m_ptPos, (POINT{58, y}));
      EXPECT_EQ(s.Outputs()[i]->m_ptPos, (POINT{127, y}));
      EXPECT_EQ(s.Outputs()[n + i]->m_ptPos, (POINT{142, y}));
      EXPECT_EQ(s.Inputs()[i]->m_nType, CONTACT_INPUT);
      EXPECT_EQ(s.Outputs()[i]->m_nType, CONTACT_OUTPUT);
      EXPECT_EQ(s.Outputs()[i]->m_nValue, 0);
      EXPECT_EQ(s.Outputs()[i]->m_nLinks, 0);
    }
  }
}

// A column takes one to eight contacts. Other counts leave the lists as they are instead of adding
// a part of the column.
TEST(LogicSymbol, ColumnsOutsideTheTableAddNothing) {
  CTestSymbol s(KIND_AND, 0, 0, 0, 0);
  for (int n : {0, -1, 9, 1000}) {
    s.AddInputs(n);
    s.AddOutputs(n);
    s.AddWideInputs(n);
    s.AddWideOutputs(n);
  }
  EXPECT_TRUE(s.Inputs().empty());
  EXPECT_TRUE(s.Outputs().empty());
  // The offset lookup answers 0 both for a count outside the table (9) and for an index past the
  // end of its column (2 of 2).
  EXPECT_EQ(CLogicSymbol::ColumnOffset(9, 0), 0);
  EXPECT_EQ(CLogicSymbol::ColumnOffset(2, 2), 0);
}

TEST(LogicSymbol, PrototypeContactsFollowTheAnchorAtTheTimeOfAdding) {
  auto p = Prototype(2, 1);
  // The anchor is at (-200, -200): x is -200 - 27 and y is -200 - 7 and -200 + 7.
  EXPECT_EQ(Positions(p->Inputs()), (std::vector<POINT>{{-227, -207}, {-227, -193}}));
  EXPECT_EQ(Positions(p->Outputs()), (std::vector<POINT>{{-173, -200}}));
}

TEST(LogicSymbol, MoveToShiftsAnchorBoundsAndContactsButNotDots) {
  auto p = Prototype(2, 1);
  p->Inputs()[0]->m_rcDot = RECT{1, 2, 3, 4};
  // The shift is the distance from the old anchor, here 300 each way: the first input goes from
  // (-227, -207) to (73, 93). The dot rectangle keeps its numbers and does not travel with the
  // contact.
  p->MoveTo(100, 100);
  EXPECT_EQ(p->Pos(), (POINT{100, 100}));
  EXPECT_EQ(p->Bounds(), (RECT{70, 75, 130, 125}));
  EXPECT_EQ(Positions(p->Inputs()), (std::vector<POINT>{{73, 93}, {73, 107}}));
  EXPECT_EQ(Positions(p->Outputs()), (std::vector<POINT>{{127, 100}}));
  EXPECT_EQ(p->Inputs()[0]->m_rcDot, (RECT{1, 2, 3, 4}));
  p->MoveBy(-5, 7);
  EXPECT_EQ(p->Pos(), (POINT{95, 107}));
  EXPECT_EQ(p->Outputs()[0]->m_ptPos, (POINT{122, 107}));
}

// The half-open rule means that two symbols sharing an edge do not both claim the pixels on it.
TEST(LogicSymbol, HitTestIncludesLeftTopExcludesRightBottom) {
  CTestSymbol s(KIND_AND, 100, 100, 0, 0);  // bounds (70, 75, 130, 125)
  EXPECT_TRUE(s.HitTest(POINT{70, 75}));
  EXPECT_TRUE(s.HitTest(POINT{129, 124}));
  EXPECT_FALSE(s.HitTest(POINT{130, 100}));
  EXPECT_FALSE(s.HitTest(POINT{100, 125}));
  EXPECT_FALSE(s.HitTest(POINT{69, 100}));
}

// A clone is a fresh symbol at the same place: geometry, kind and picture carry over, while
// values, link counts, dots and flags go back to zero. Link counts must not be copied, since no
// link points at the new contacts yet.
TEST(LogicSymbol, CopyKeepsPlacesButNotValuesLinksOrFlags) {
  auto p = Prototype(2, 1);
  p->Outputs()[0]->m_nValue = 1;
  p->Outputs()[0]->m_nLinks = 3;
  p->Inputs()[1]->m_nValue = 7;
  p->Inputs()[1]->m_rcDot = RECT{1, 1, 9, 9};
  p->Inputs()[1]->m_bSelected = TRUE;
  p->m_bSelected = TRUE;
  p->m_bMarked = TRUE;
  std::unique_ptr<CLogicSymbol> pCopy(p->Clone());
  EXPECT_EQ(pCopy->Kind(), p->Kind());
  EXPECT_EQ(pCopy->BitmapId(), p->BitmapId());
  EXPECT_EQ(pCopy->Pos(), p->Pos());
  EXPECT_EQ(pCopy->Bounds(), p->Bounds());
  // The prototype is floating, but its clone is not.
  EXPECT_EQ(pCopy->IsFloating(), FALSE);
  EXPECT_EQ(pCopy->IsSelected(), FALSE);
  EXPECT_EQ(pCopy->IsMarked(), FALSE);
  EXPECT_EQ(Positions(pCopy->Inputs()), Positions(p->Inputs()));
  EXPECT_EQ(Positions(pCopy->Outputs()), Positions(p->Outputs()));
  for (const ContactList* pList : {&pCopy->Inputs(), &pCopy->Outputs()}) {
    for (const auto& c : *pList) {
      EXPECT_EQ(c->m_nValue, 0);
      EXPECT_EQ(c->m_nLinks, 0);
      EXPECT_EQ(c->m_rcDot, RECT{});
      EXPECT_EQ(c->m_bSelected, FALSE);
    }
  }
  // Contacts are owned by their symbol, so the clone must have its own; links hold plain pointers
  // to contacts and would otherwise tie the two symbols together.
  EXPECT_NE(pCopy->Inputs()[0].get(), p->Inputs()[0].get());
  EXPECT_EQ(pCopy->Outputs()[0]->m_nType, CONTACT_OUTPUT);
}

TEST(LogicSymbol, BitmapIdFollowsTheKind) {
  // A macro keeps the picture it already had, and so does a kind with no row in the registry (0
  // and 99). A text label does have a row, with picture 0, so its old number is overwritten.
  const std::vector<std::pair<int, int>> table = {{KIND_NOT, 316},
                                                  {KIND_AND, 314},
                                                  {KIND_XOR, 319},
                                                  {KIND_OR, 317},
                                                  {KIND_NAND, 315},
                                                  {KIND_NOR, 318},
                                                  {KIND_DATA, 323},
                                                  {KIND_PULSE, 332},
                                                  {KIND_ENCODER4, 324},
                                                  {KIND_DECODER4, 326},
                                                  {KIND_ENCODER8, 338},
                                                  {KIND_CNCT, 346},
                                                  {KIND_TEXT, 0},
                                                  {KIND_MACRO, 4242},
                                                  {0, 4242},
                                                  {99, 4242}};
  for (auto [nKind, nBitmap] : table) {
    CTestSymbol s;
    // The starting number matches no picture in the table, which shows whether UpdateBitmapId
    // wrote anything.
    s.m_nBitmapId = 4242;
    s.m_nKind = nKind;
    s.UpdateBitmapId();
    EXPECT_EQ(s.BitmapId(), nBitmap) << "kind " << nKind;
  }
}

// The flag is stored on the symbol and on each contact, and SetSelected keeps them equal; writing
// m_bSelected directly changes just the one object.
TEST(LogicSymbol, SetSelectedCarriesTheContacts) {
  CTestSymbol s(KIND_AND, 0, 0, 2, 1);
  s.SetSelected(TRUE);
  EXPECT_TRUE(s.IsSelected() && s.Inputs()[0]->m_bSelected && s.Inputs()[1]->m_bSelected &&
              s.Outputs()[0]->m_bSelected);
  s.SetSelected(FALSE);
  EXPECT_FALSE(s.IsSelected() || s.Inputs()[0]->m_bSelected || s.Outputs()[0]->m_bSelected);
}

// The default action returns TRUE without touching the output value.
TEST(LogicSymbol, ActivateReportsAChangeByDefault) {
  CTestSymbol s(KIND_AND, 0, 0, 2, 1);
  CScriptedDialogHost host;
  EXPECT_EQ(s.Activate(host), TRUE);
  EXPECT_EQ(s.Outputs()[0]->m_nValue, 0);
}

TEST(LogicLink, PropagateCopiesSourceIntoTargetOnly) {
  CLogicContact source, target;
  source.m_nValue = 1;
  // Both ends begin at 1, so the first step must leave the target as it is, not toggle or add. The
  // second step uses 5 to tell a plain copy from a conversion to a bit.
  target.m_nValue = 1;
  CLogicLink link;
  link.m_pSource = &source;
  link.m_pTarget = &target;
  link.Propagate();
  EXPECT_EQ(target.m_nValue, 1);
  source.m_nValue = 5;
  target.m_nValue = 0;
  link.Propagate();
  EXPECT_EQ(target.m_nValue, 5);  // copied unchanged, not reduced to 0/1
  EXPECT_EQ(source.m_nValue, 5);
}

}  // namespace
