// The drawing's extent kept from what the circuit tells: after every kind of edit it is
// the extent counted afresh, whether the edit widens it or takes away what reached an edge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "editor/canvas_extent.h"
#include "editor/kestrune_view.h"
#include "model/data_model.h"
#include "symbols/logic_text.h"
#include "symbols/symbol_classes.h"

namespace {

std::unique_ptr<CLogicSymbol> MakeSymbol(int nKind, POINT pt) {
  // The prototype is copied so that the caller gets a symbol of its own to hand over to a circuit.
  std::unique_ptr<CLogicSymbol> pSymbol = CopySymbol(*CreateSymbolPrototype(nKind));
  pSymbol->MoveTo(pt.x, pt.y);
  return pSymbol;
}

std::unique_ptr<CLogicText> MakeLabel(POINT pt, int nWidth) {
  auto pLabel = std::make_unique<CLogicText>("label");
  // Offset takes a distance, so the label's present position is subtracted to make it land exactly
  // on pt.
  pLabel->Offset(pt.x - pLabel->Pos().x, pt.y - pLabel->Pos().y);
  // The text rectangle is set by hand, so the extent depends on nWidth and a fixed height of 20
  // and not on measured text.
  pLabel->m_rcText = RECT{pt.x, pt.y, pt.x + nWidth, pt.y + 20};
  return pLabel;
}

// Edits run one after the other on one circuit, each leaving a drawing whose extent the
// watch must give.
TEST(DrawingExtentWatchTest, FollowsEveryEditAsACountAfreshWould) {
  CDataModel circuit;
  CDrawingExtentWatch watch;
  circuit.AddListener(&watch);
  CLogicSymbol* pLeft = circuit.AddSymbol(MakeSymbol(KIND_AND, POINT{213, 178}));
  CLogicSymbol* pMiddle = circuit.AddSymbol(MakeSymbol(KIND_NOT, POINT{457, 280}));
  auto* pLabel = static_cast<CLogicText*>(circuit.AddSymbol(MakeLabel(POINT{300, 500}, 80)));
  ASSERT_EQ(watch.Of(&circuit), DrawingExtent(&circuit));
  CLogicSymbol* pFar = nullptr;

  struct Step {
    const char* pszWhat;
    std::function<void()> edit;
  };
  // The order matters: the edits build on each other, and the lambdas capture by reference so that
  // the pFar set by the first one is seen by the next.
  const std::vector<Step> steps = {
      {"a symbol added beyond the bottom-right corner",
       [&] {
         pFar = circuit.AddSymbol(MakeSymbol(KIND_OR, POINT{1433, 892}));
       }},
      {"that symbol moved back inside", [&] { circuit.MoveSymbolTo(pFar, 701, 178); }},
      {"a middle symbol moved past the bottom", [&] { circuit.MoveSymbol(pMiddle, 0, 2040); }},
      {"the bottom symbol deleted", [&] { circuit.DeleteSymbol(pMiddle); }},
      {"the label made wider than the drawing",
       [&] {
         // The label's right edge goes from 380 to 1280, past pFar at 701. Its position stays the
         // same, so the watch has to follow the text rectangle too.
         circuit.ChangeSymbol(*pLabel, [](CLogicSymbol& s) { static_cast<CLogicText&>(s).m_rcText.right += 900; });
       }},
      {"the label made narrow again",
       [&] {
         circuit.ChangeSymbol(*pLabel, [](CLogicSymbol& s) { static_cast<CLogicText&>(s).m_rcText.right -= 900; });
       }},
      {"the leftmost symbol moved right, inside the drawing", [&] { circuit.MoveSymbol(pLeft, 122, 0); }},
      {"symbols appended from another circuit",
       [&] {
         CDataModel other;
         other.AddSymbol(MakeSymbol(KIND_DATA, POINT{91, 1096}));
         other.AddSymbol(MakeSymbol(KIND_CNCT, POINT{2043, 76}));
         circuit.AppendCircuit(other);
       }},
      {"the two outermost deleted at once",
       [&] {
         // Three symbols are left from before the append, at places 0 to 2, so the two appended
         // ones are at 3 and 4.
         circuit.DeleteSymbolsAt({3, 4});
       }},
      {"the contents replaced by another circuit's",
       [&] {
         CDataModel other;
         other.AddSymbol(MakeSymbol(KIND_XOR, POINT{3019, 2014}));
         // The earlier symbols leave the circuit here, so no later step may use pLeft, pLabel or
         // pFar.
         circuit.TakeContents(other);
       }},
      {"everything deleted", [&] { circuit.DeleteAllSymbols(); }},
      {"a symbol added to the empty drawing",
       [&] {
         circuit.AddSymbol(MakeSymbol(KIND_NAND, POINT{335, 382}));
       }},
  };
  // Asking for the extent before the first edit and after each one means an answer kept from the
  // previous step would be caught.
  RECT rcBefore = watch.Of(&circuit);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.pszWhat);
    step.edit();
    const RECT rcCounted = DrawingExtent(&circuit);
    EXPECT_EQ(watch.Of(&circuit), rcCounted);
    // Without this check, a step that left the extent alone would pass even if the watch had
    // missed the edit.
    EXPECT_NE(rcCounted, rcBefore) << "each step changes the extent";
    rcBefore = rcCounted;
  }
  // The watch is declared after the circuit and so is destroyed before it; it has to be
  // unregistered while both still exist.
  circuit.RemoveListener(&watch);
}

}  // namespace
