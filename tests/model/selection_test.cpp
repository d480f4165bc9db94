/*
 * Checks selection in a circuit: picking by point and by band, collision tests, moving, deleting,
 * duplicating, and finding contacts near a point. Most tests start from Row, three gates chained A
 * to B to C, and compare flags, positions and link counts after one operation. The selected flag
 * lives separately on symbols, contacts and links, so the tests look at all three. Duplication
 * runs in two steps, first a separate model with the copies and then a merge that makes them the
 * new selection; cancelling deletes that selection and restores the old one.
 */
#include <gtest/gtest.h>

#include "tests/model/model_fixtures.h"

namespace {

// Two-input gates: bounds (x-30, y-25, x+30, y+25), body (x-30, y-17, x+30, y+17).
struct Row {
  // The model must stay the first member: members are initialised in declaration order, and the
  // pointers below are filled by adding symbols to it.
  CDataModel model;
  CTestSymbol* pA = AddSymbol(model, KIND_AND, 91, 76, 2, 1);
  CTestSymbol* pB = AddSymbol(model, KIND_AND, 213, 76, 2, 1);
  CTestSymbol* pC = AddSymbol(model, KIND_AND, 335, 76, 2, 1);
  // Both links end at input 0, which leaves input 1 of each gate free for tests that add links of
  // their own.
  Row() {
    Join(model, pA->Outputs()[0].get(), pB->Inputs()[0].get());
    Join(model, pB->Outputs()[0].get(), pC->Inputs()[0].get());
  }
};

TEST(Selection, HitTestFindsTheFirstSymbolInListOrder) {
  CDataModel model;
  CTestSymbol* pFirst = AddSymbol(model, KIND_AND, 100, 100, 2, 1);
  AddSymbol(model, KIND_AND, 110, 100, 2, 1);
  // The bounds span x from 70 to 130 and from 80 to 140. At 105 they overlap and the earlier
  // symbol wins; 135 lies only in the second, and 140 is its excluded right edge.
  EXPECT_EQ(model.HitTestSymbol(105, 100), pFirst);
  EXPECT_EQ(model.HitTestSymbol(135, 100), model.GetSymbols()[1].get());
  EXPECT_EQ(model.HitTestSymbol(140, 100), nullptr);
}

TEST(Selection, BandSelectsBodiesStrictlyInsideAndLinksWithBothEndsSelected) {
  struct Case {
    RECT rc;
    std::vector<bool> symbols;  // A, B, C
    std::vector<bool> links;    // A->B, B->C
    BOOL bResult;
  };
  // The body of A is (61, 59, 121, 93). The first four bands each touch it with one edge and must
  // fail; the fifth clears it by one pixel on every side.
  const Case cases[] = {
      {{61, 58, 122, 94}, {false, false, false}, {false, false}, FALSE},  // left edge on A's body
      {{60, 59, 122, 94}, {false, false, false}, {false, false}, FALSE},  // top edge
      {{60, 58, 121, 94}, {false, false, false}, {false, false}, FALSE},  // right edge
      {{60, 58, 122, 93}, {false, false, false}, {false, false}, FALSE},  // bottom edge
      {{60, 58, 122, 94}, {true, false, false}, {false, false}, TRUE},    // one pixel beyond each
      {{60, 58, 244, 94}, {true, true, false}, {true, false}, TRUE},
      {{0, 0, 1000, 1000}, {true, true, true}, {true, true}, TRUE},
      {{150, 0, 1000, 1000}, {false, true, true}, {false, true}, TRUE},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh circuit, because a band adds to the selection and would carry flags
    // over from the case before.
    Row row;
    EXPECT_EQ(row.model.SelectInRect(c.rc), c.bResult) << c.rc.left << "," << c.rc.right;
    for (size_t i = 0; i < 3; ++i) {
      CLogicSymbol* p = row.model.GetSymbols()[i].get();
      EXPECT_EQ(p->IsSelected() != FALSE, c.symbols[i]) << "symbol " << i << " rc.right " << c.rc.right;
      // Input 1 has no link, so its flag can only come from its symbol.
      EXPECT_EQ(p->Inputs()[1]->m_bSelected != FALSE, c.symbols[i]);
      EXPECT_EQ(p->Outputs()[0]->m_bSelected != FALSE, c.symbols[i]);
    }
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(row.model.GetLinks()[i]->m_bSelected != FALSE, c.links[i]);
  }
}

TEST(Selection, BandSelectionAddsAndClearsNothing) {
  Row row;
  row.pC->SetSelected(TRUE);
  EXPECT_TRUE(row.model.SelectInRect(RECT{60, 58, 122, 94}));
  // C was selected before and stays so, and the band adds A. B lies between them unselected, so
  // the A to B link is not picked up.
  EXPECT_EQ(row.model.CountSelected(), 2);
  EXPECT_FALSE(row.model.GetLinks()[0]->m_bSelected);
}

TEST(Selection, TextLabelsAreBandSelectedToo) {
  CDataModel model;
  CTestSymbol* pText = AddSymbol(model, KIND_TEXT, 100, 100, 0, 0);
  // A label's body is its whole bounds, (70, 75, 130, 125), so the band has to reach one pixel
  // beyond those and not beyond the smaller body of a gate.
  EXPECT_TRUE(model.SelectInRect(RECT{69, 74, 131, 126}));
  EXPECT_TRUE(pText->IsSelected());
}

TEST(Selection, SelectAllSaveAndRestore) {
  Row row;
  row.model.SelectAll(TRUE);
  EXPECT_EQ(row.model.CountSelected(), 3);
  EXPECT_TRUE(row.pC->Inputs()[1]->m_bSelected && row.model.GetLinks()[1]->m_bSelected);
  row.model.SelectAll(FALSE);
  EXPECT_EQ(row.model.GetFirstSelected(), nullptr);
  EXPECT_FALSE(row.pC->Inputs()[1]->m_bSelected || row.model.GetLinks()[1]->m_bSelected);

  row.pB->SetSelected(TRUE);
  // The flag is set by hand on a link whose source A is not selected. Restoring must bring back
  // the stored link flags as they were, not work them out from the symbols.
  row.model.GetLinks()[0]->m_bSelected = TRUE;
  row.model.SaveSelection();
  row.model.SelectAll(TRUE);
  // Restoring also clears what was selected since: A, C and the second link lose their flags.
  row.model.RestoreSelection();
  EXPECT_EQ(row.model.CountSelected(), 1);
  EXPECT_EQ(row.model.GetFirstSelected(), row.pB);
  EXPECT_TRUE(row.pB->Outputs()[0]->m_bSelected);
  EXPECT_FALSE(row.pA->Outputs()[0]->m_bSelected);
  EXPECT_TRUE(row.model.GetLinks()[0]->m_bSelected);
  EXPECT_FALSE(row.model.GetLinks()[1]->m_bSelected);
}

TEST(Selection, CollisionOfSelectedWithUnselectedBodies) {
  struct Case {
    int dy;
    int nKind;
    BOOL bCollides;
  };
  // A second gate dy below the first, which is selected: bodies reach 17 up and down.
  for (const Case& c :
       {Case{35, KIND_AND, FALSE}, Case{34, KIND_AND, TRUE}, Case{0, KIND_AND, TRUE}, Case{0, KIND_TEXT, FALSE}}) {
    CDataModel model;
    CTestSymbol* pMoved = AddSymbol(model, KIND_AND, 100, 100, 2, 1);
    AddSymbol(model, c.nKind, 100, 100 + c.dy, 2, 1);
    EXPECT_FALSE(model.SelectionCollides());  // nothing selected
    pMoved->SetSelected(TRUE);
    EXPECT_EQ(model.SelectionCollides(), c.bCollides) << c.dy;
    model.SelectAll(TRUE);
    EXPECT_FALSE(model.SelectionCollides());  // selected symbols never collide with each other
  }
}

TEST(Selection, OverlapCheckForPlacementAndDrops) {
  CDataModel model;
  CTestSymbol* pPlaced = AddSymbol(model, KIND_AND, 100, 100, 2, 1);
  AddSymbol(model, KIND_TEXT, 400, 400, 0, 0);
  // This gate is not part of the model; only its body is passed in. At y = 134 its top edge is
  // 117, the bottom edge of the placed gate, and at 135 it is clear.
  CTestSymbol prototype(KIND_AND, 100, 134, 2, 1);
  EXPECT_TRUE(model.OverlapsSymbol(nullptr, prototype.GetBody()));  // shared edge
  prototype.MoveTo(100, 135);
  EXPECT_FALSE(model.OverlapsSymbol(nullptr, prototype.GetBody()));
  // The first argument names the symbol being tested, which is left out of the search; without it
  // a placed symbol would always overlap itself.
  EXPECT_FALSE(model.OverlapsSymbol(pPlaced, pPlaced->GetBody()));        // itself excluded
  EXPECT_FALSE(model.OverlapsSymbol(nullptr, RECT{390, 390, 410, 410}));  // labels never block
  CTestSymbol label(KIND_TEXT, 100, 100, 0, 0);
  // The exemption works both ways: a label is not blocked by a gate either.
  EXPECT_FALSE(model.OverlapsSymbol(&label, pPlaced->GetBody()));
}

TEST(Selection, MoveSelectionMovesOnlySelectedSymbols) {
  Row row;
  row.pB->SetSelected(TRUE);
  row.model.MoveSelection(10, -5);
  EXPECT_EQ(row.pB->Pos(), (POINT{223, 71}));
  // The contact moves with its gate: 223 - 27 = 196 and 71 - 7 = 64.
  EXPECT_EQ(row.pB->Inputs()[0]->m_ptPos, (POINT{196, 64}));
  EXPECT_EQ(row.pA->Pos(), (POINT{91, 76}));
}

TEST(Selection, DeleteSelectionRemovesLinksToUnselectedSymbolsAndLowersTheirCounts) {
  Row row;
  CTestSymbol* pD = AddSymbol(row.model, KIND_AND, 457, 76, 2, 1);
  Join(row.model, row.pC->Outputs()[0].get(), pD->Inputs()[0].get());
  // This gives A's output a second link that does not touch B, so the test can tell a lowered
  // count from one reset to zero.
  Join(row.model, row.pA->Outputs()[0].get(), row.pC->Inputs()[1].get());
  row.pB->SetSelected(TRUE);
  // B's two links go with it, and the count at each surviving end drops by one. The pointer pB is
  // invalid from here on, while those to the remaining symbols stay good.
  row.model.DeleteSelection();
  ASSERT_EQ(row.model.GetSymbols().size(), 3u);
  EXPECT_EQ(row.model.GetSymbols()[1].get(), row.pC);
  ASSERT_EQ(row.model.GetLinks().size(), 2u);
  EXPECT_EQ(row.pA->Outputs()[0]->m_nLinks, 1);  // was 2: A->B gone, A->C stays
  EXPECT_EQ(row.pC->Inputs()[0]->m_nLinks, 0);
  EXPECT_EQ(row.pC->Inputs()[1]->m_nLinks, 1);
  row.model.SelectAll(TRUE);
  row.model.DeleteSelection();
  EXPECT_TRUE(row.model.GetSymbols().empty());
  EXPECT_TRUE(row.model.GetLinks().empty());
}

TEST(Selection, DeleteSelectionOfContactlessSymbolsOnlyRemovesThemAndKeepsTheLinks) {
  Row row;
  CTestSymbol* pLabel = AddSymbol(row.model, KIND_TEXT, 457, 178, 0, 0);
  const size_t nLinks = row.model.GetLinks().size();
  // The label has no contacts, so no link can end on it and the link list must come through whole.
  pLabel->SetSelected(TRUE);
  row.model.DeleteSelection();
  ASSERT_EQ(row.model.GetSymbols().size(), 3u);
  // The label was destroyed with the selection, so its pointer serves here only as an address to
  // look for.
  for (const auto& pSymbol : row.model.GetSymbols()) EXPECT_NE(pSymbol.get(), pLabel);
  EXPECT_EQ(row.model.GetLinks().size(), nLinks);
}

TEST(Selection, BoundsAndExtentAreUnionsOfBodies) {
  Row row;
  RECT rc{1, 2, 3, 4};
  // With nothing selected the result is an empty rectangle, not the old contents of rc.
  EXPECT_EQ(row.model.GetSelectionBounds(rc), RECT{});
  row.pA->SetSelected(TRUE);
  row.pC->SetSelected(TRUE);
  // The function returns a reference to the caller's own rectangle, which allows its use inside an
  // expression.
  EXPECT_EQ(&row.model.GetSelectionBounds(rc), &rc);
  // The union runs from A's left edge, 91 - 30 = 61, to C's right edge, 335 + 30 = 365, and so
  // spans B although B is not selected. The extent below is the same because A and C are the
  // outermost symbols.
  EXPECT_EQ(rc, (RECT{61, 59, 365, 93}));
  EXPECT_TRUE(row.model.GetExtent(rc));
  EXPECT_EQ(rc, (RECT{61, 59, 365, 93}));
  CDataModel empty;
  rc = RECT{1, 2, 3, 4};
  // An empty circuit is reported by the return value, and the rectangle is cleared as well.
  EXPECT_FALSE(empty.GetExtent(rc));
  EXPECT_EQ(rc, RECT{});
}

// --- Duplication ---

TEST(Duplicate, CopiesSelectedSymbolsAndTheLinksBetweenThem) {
  Row row;
  row.pB->Outputs()[0]->m_nValue = 1;
  row.pB->SetSelected(TRUE);
  row.pC->SetSelected(TRUE);
  row.model.SelectInRect(RECT{});  // selects no symbol, but the B->C link
  ASSERT_TRUE(row.model.GetLinks()[1]->m_bSelected);
  // The copies live in a model of their own with contacts of their own; the source circuit is left
  // as it was until a merge.
  auto pCopy = row.model.DuplicateSelection(TestRegistry());
  EXPECT_EQ(LoadModel(StoreModel(row.model))->GetSymbols().size(),
            row.model.GetSymbols().size());  // a later save stores everything
  ASSERT_EQ(pCopy->GetSymbols().size(), 2u);
  ASSERT_EQ(pCopy->GetLinks().size(), 1u);
  CLogicSymbol* pB = pCopy->GetSymbols()[0].get();
  CLogicSymbol* pC = pCopy->GetSymbols()[1].get();
  // Symbols keep their order and position in the copy but arrive unselected.
  EXPECT_EQ(pB->Pos(), row.pB->Pos());
  EXPECT_EQ(pB->IsSelected(), FALSE);
  // The copied link must point at the copied contacts. If it still held the originals, running or
  // deleting the copy would reach into the source circuit.
  EXPECT_EQ(pCopy->GetLinks()[0]->m_pSource, pB->Outputs()[0].get());
  EXPECT_EQ(pCopy->GetLinks()[0]->m_pTarget, pC->Inputs()[0].get());
  // Counts are those of the copy: the A->B link was left behind.
  EXPECT_EQ(pB->Inputs()[0]->m_nLinks, 0);
  EXPECT_EQ(pB->Outputs()[0]->m_nLinks, 1);
  EXPECT_EQ(pC->Inputs()[0]->m_nLinks, 1);
  EXPECT_EQ(row.pB->Inputs()[0]->m_nLinks, 1);  // the original is untouched
}

TEST(Duplicate, ASelectedLinkToAnUnselectedSymbolIsLeftOut) {
  Row row;
  row.model.SelectAll(TRUE);
  // SetSelected changes a symbol and its contacts but not the links on them, which is how a
  // selected link can end at an unselected symbol.
  row.pA->SetSelected(FALSE);  // A->B stays selected by hand
  auto pCopy = row.model.DuplicateSelection(TestRegistry());
  ASSERT_EQ(pCopy->GetSymbols().size(), 2u);
  ASSERT_EQ(pCopy->GetLinks().size(), 1u);
  // The dropped link must not be counted at the input of B's copy, where nothing is connected any
  // more.
  EXPECT_EQ(pCopy->GetSymbols()[0]->Inputs()[0]->m_nLinks, 0);
  // The copy must also run by itself, without reaching for the symbol that was left out.
  pCopy->RunLogicStep();
}

TEST(Duplicate, MergeMakesTheCopiesTheSelectionAndMarksTheSources) {
  Row row;
  row.pA->SetSelected(TRUE);
  row.pB->SetSelected(TRUE);
  row.model.GetLinks()[0]->m_bSelected = TRUE;
  // The merge takes over the copied model and appends its contents: the new symbols get indices 3
  // and 4 and the new link index 2, after the existing ones.
  row.model.MergeDuplicate(row.model.DuplicateSelection(TestRegistry()));
  ASSERT_EQ(row.model.GetSymbols().size(), 5u);
  ASSERT_EQ(row.model.GetLinks().size(), 3u);
  EXPECT_EQ(row.model.CountSelected(), 2);
  EXPECT_EQ(row.model.GetFirstSelected(), row.model.GetSymbols()[3].get());
  EXPECT_EQ(row.model.GetSymbols()[3]->Pos(), row.pA->Pos());  // lies exactly over its source
  EXPECT_TRUE(row.model.GetSymbols()[3]->Outputs()[0]->m_bSelected);
  EXPECT_TRUE(row.model.GetLinks()[2]->m_bSelected);
  EXPECT_FALSE(row.model.GetLinks()[0]->m_bSelected);
  // The marks stay on the sources A and B, so they can still be told apart once the selection has
  // passed to the copies.
  EXPECT_TRUE(row.pA->IsMarked() && row.pB->m_bMarked && !row.pC->m_bMarked);

  // Cancelling the copy-drag: the copies go, the old selection comes back.
  row.model.DeleteSelection();
  row.model.RestoreSelection();
  ASSERT_EQ(row.model.GetSymbols().size(), 3u);
  ASSERT_EQ(row.model.GetLinks().size(), 2u);
  EXPECT_TRUE(row.pA->IsSelected() && row.pB->IsSelected() && !row.pC->IsSelected());
  EXPECT_TRUE(row.model.GetLinks()[0]->m_bSelected);
  EXPECT_FALSE(row.model.GetLinks()[1]->m_bSelected);
  // Removing the copied link lowers counts only on the copied contacts, so the original output
  // still has its one link.
  EXPECT_EQ(row.pA->Outputs()[0]->m_nLinks, 1);
}

TEST(Duplicate, NothingSelectedGivesAnEmptyCopy) {
  Row row;
  // The result is an empty model rather than a null pointer, so callers can use it without a
  // check.
  auto pCopy = row.model.DuplicateSelection(TestRegistry());
  EXPECT_TRUE(pCopy->GetSymbols().empty());
  EXPECT_TRUE(pCopy->GetLinks().empty());
}

// --- Finding contacts ---

TEST(Search, ContactsAreFoundOnlyStrictlyWithinTheRadius) {
  CDataModel model;
  CTestSymbol* p = AddSymbol(model, KIND_AND, 100, 100, 2, 1);  // output (127, 100)
  CLogicContact* pOut = p->Outputs()[0].get();
  struct Case {
    unsigned nRadius;
    int x, y;
    bool bFound;
  };
  // The distance must be less than the radius. At (132, 103) the squares give 25 + 9 = 34, below
  // 36, so it is found; at (133, 108) they give 36 + 64 = 100, equal to 10 squared, so it is not.
  // A radius of 0 therefore finds nothing, even right on the contact.
  for (const Case& c :
       {Case{4, 130, 100, true}, Case{4, 131, 100, false}, Case{4, 127, 96, false}, Case{6, 132, 103, true},
        Case{6, 133, 100, false}, Case{10, 133, 108, false}, Case{10, 133, 107, true}, Case{0, 127, 100, false}}) {
    EXPECT_EQ(model.FindOutputContact(c.nRadius, c.x, c.y) == pOut, c.bFound) << c.nRadius << " " << c.x << "," << c.y;
  }
  EXPECT_EQ(model.FindInputContact(10, FALSE, 127, 100), nullptr);  // outputs are not inputs
}

TEST(Search, InputsInSymbolOrderThenContactOrderSkippingLinkedWhenFreeOnly) {
  CDataModel model;
  CTestSymbol* p = AddSymbol(model, KIND_AND, 100, 100, 2, 1);        // inputs (73, 93), (73, 107)
  CTestSymbol* pSecond = AddSymbol(model, KIND_AND, 100, 114, 2, 1);  // first input (73, 107)
  CTestSymbol* pDriver = AddSymbol(model, KIND_DATA, 300, 300, 0, 1);
  // Midway between two inputs 14 apart: the upper one, first in its list.
  EXPECT_EQ(model.FindInputContact(10, TRUE, 73, 100), p->Inputs()[0].get());
  EXPECT_EQ(model.FindInputContact(10, TRUE, 73, 107), p->Inputs()[1].get());
  Join(model, pDriver->Outputs()[0].get(), p->Inputs()[1].get());
  // Two inputs share the point (73, 107). Once the first has a link, a search for free inputs
  // passes over it and reaches the one on the second gate; with the flag off, the linked one is
  // found again.
  EXPECT_EQ(model.FindInputContact(10, TRUE, 73, 107), pSecond->Inputs()[0].get());
  EXPECT_EQ(model.FindInputContact(10, FALSE, 73, 107), p->Inputs()[1].get());
  // The closest input is the second gate's lower one at (73, 121), 29 away and well outside the
  // radius.
  EXPECT_EQ(model.FindInputContact(10, TRUE, 73, 150), nullptr);
}

}  // namespace
