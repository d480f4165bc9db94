/*
 * Checks the macro symbol, which wraps an inner circuit and shows that circuit's free contactors
 * as pins of its own. Small helpers build macros around chains of inverters and count how many
 * Evaluate calls an input change needs to come out. Interface links join outer pins and inner
 * contacts by plain pointer, so construction, duplication, cloning and reading must each give
 * links into the macro's own circuit. The inner model is held by shared pointer, which lets a test
 * keep looking inside after handing it over.
 */
#include <gtest/gtest.h>

#include "symbols/macro_symbol.h"
#include "symbols/symbol_cnct.h"
#include "symbols/symbol_not.h"
#include "symbols/symbol_pulse.h"
#include "tests/fakes/recording_dc.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

// A macro around a circuit built by the test: its free contactors become the pins.
std::unique_ptr<CMacroSymbol> WrapCircuit(std::shared_ptr<CDataModel> pInner, RECT frame = RECT{0, 0, 400, 300}) {
  // The lists hold plain pointers into the inner model, and the constructor makes a pin and an
  // interface link for each contact. The macro then takes a share of the model, which keeps those
  // contacts alive while the macro uses them. The owners are gathered only because the calls ask
  // for them.
  std::vector<CLogicSymbol*> owners;
  std::vector<CLogicContact*> inputs, outputs;
  pInner->CollectFreeConnectorInputs(owners, inputs);
  owners.clear();
  pInner->CollectFreeConnectorOutputs(owners, outputs);
  auto pMacro = std::make_unique<CMacroSymbol>(inputs, outputs, frame);
  pMacro->m_strName = "INV";
  pMacro->m_strDescription = "inversor";
  pMacro->m_pInnerModel = std::move(pInner);
  return pMacro;
}

// Pin in -> nInverters NOT gates in a chain -> pin out, in list order.
std::shared_ptr<CDataModel> InverterChain(int nInverters) {
  // Symbols are added in the order of the signal, so front() is the input contactor and back() the
  // output contactor, and other tests rely on that. One inverter gives three symbols and two
  // links.
  auto pModel = std::make_shared<CDataModel>();
  auto* pIn = Place<CSymbol_CNCT>(*pModel, 100, 100);
  // pPrevious is the output that still has to be led on. With no inverters it would remain the
  // input contactor's output and be joined straight to the output contactor.
  CLogicContact* pPrevious = pIn->Outputs()[0].get();
  for (int i = 0; i < nInverters; ++i) {
    auto* pNot = Place<CSymbol_NOT>(*pModel, 200 + 100 * i, 100);
    Connect(*pModel, pPrevious, pNot->Inputs()[0].get());
    pPrevious = pNot->Outputs()[0].get();
  }
  auto* pOut = Place<CSymbol_CNCT>(*pModel, 200 + 100 * nInverters, 100);
  Connect(*pModel, pPrevious, pOut->Inputs()[0].get());
  return pModel;
}

// Steps until the outer output holds the inverted input, or gives up.
int StepsUntilOutputFollows(CMacroSymbol& macro, int32_t nInput, int32_t nExpected) {
  // The search stops at the first match, so a value the output already holds can match at once. An
  // exact count therefore says something only when the call asks for a change. The -1 after ten
  // steps fails both the equality checks and the checks for a count above 0.
  macro.Inputs()[0]->m_nValue = nInput;
  for (int nSteps = 1; nSteps <= 10; ++nSteps) {
    macro.Evaluate();
    if (macro.Outputs()[0]->m_nValue == nExpected) return nSteps;
  }
  return -1;
}

TEST(MacroSymbol, InterfaceConstructorPlacesPinsAndJoinsThem) {
  auto pInner = std::make_shared<CDataModel>();
  auto* pA = Place<CSymbol_CNCT>(*pInner, 100, 100);
  auto* pB = Place<CSymbol_CNCT>(*pInner, 100, 200);
  auto* pNot = Place<CSymbol_NOT>(*pInner, 200, 100);
  auto* pC = Place<CSymbol_CNCT>(*pInner, 300, 100);
  Connect(*pInner, pA->Outputs()[0].get(), pNot->Inputs()[0].get());
  // pC receives two links, from pB and from pNot, yet yields a single output pin, because pins
  // follow the free contacts and not the links.
  Connect(*pInner, pB->Outputs()[0].get(), pC->Inputs()[0].get());
  Connect(*pInner, pNot->Outputs()[0].get(), pC->Inputs()[0].get());
  auto pMacro = WrapCircuit(pInner, RECT{10, 20, 30, 40});

  EXPECT_EQ(pMacro->Kind(), KIND_MACRO);
  EXPECT_EQ(pMacro->BitmapId(), 344);
  EXPECT_FALSE(pMacro->IsFloating());
  EXPECT_EQ(pMacro->Pos(), (POINT{100, 100}));
  EXPECT_EQ(pMacro->Bounds(), (RECT{55, 55, 145, 145}));
  EXPECT_EQ(pMacro->GetBody(), pMacro->Bounds());
  EXPECT_EQ(pMacro->m_rcFrame, (RECT{10, 20, 30, 40}));
  ASSERT_EQ(pMacro->Inputs().size(), 2u);
  ASSERT_EQ(pMacro->Outputs().size(), 1u);
  // The pins stand 42 pixels to the side of the centre at (100, 100). Two pins sit 7 pixels above
  // and below it, and a lone pin sits level with it.
  EXPECT_EQ(pMacro->Inputs()[0]->m_ptPos, (POINT{58, 93}));
  EXPECT_EQ(pMacro->Inputs()[1]->m_ptPos, (POINT{58, 107}));
  EXPECT_EQ(pMacro->Outputs()[0]->m_ptPos, (POINT{142, 100}));
  ASSERT_EQ(pMacro->m_interfaceLinks.size(), 3u);
  // Input pins are linked first and output pins after them. The direction follows the signal: from
  // outer pin to inner contact on the way in, from inner contact to outer pin on the way out.
  EXPECT_EQ(pMacro->m_interfaceLinks[0]->m_pSource, pMacro->Inputs()[0].get());
  EXPECT_EQ(pMacro->m_interfaceLinks[0]->m_pTarget, pA->Inputs()[0].get());
  EXPECT_EQ(pMacro->m_interfaceLinks[1]->m_pTarget, pB->Inputs()[0].get());
  EXPECT_EQ(pMacro->m_interfaceLinks[2]->m_pSource, pC->Outputs()[0].get());
  EXPECT_EQ(pMacro->m_interfaceLinks[2]->m_pTarget, pMacro->Outputs()[0].get());
  EXPECT_EQ(pA->Inputs()[0]->m_nLinks, 0) << "interface links are not counted";
  EXPECT_EQ(pMacro->Inputs()[0]->m_nLinks, 0);
}

TEST(MacroSymbol, SerialConstructionAndMoreThanEightPins) {
  CMacroSymbol serial;
  EXPECT_EQ(serial.Pos(), (POINT{100, 100}));
  EXPECT_EQ(serial.Bounds(), (RECT{55, 55, 145, 145}));
  EXPECT_FALSE(serial.IsFloating());
  EXPECT_EQ(serial.m_pInnerModel, nullptr);
  serial.Evaluate();  // no circuit, nothing to do

  // Beyond the eight-pin column the pins keep the 10-pixel pitch.
  EXPECT_EQ(CMacroSymbol::PinOffset(8, 0), -35);
  // Ten pins have nine gaps of 10 pixels, 90 in all, so they run from -45 to 45 and reach the
  // edges of the body.
  EXPECT_EQ(CMacroSymbol::PinOffset(10, 0), -45);
  EXPECT_EQ(CMacroSymbol::PinOffset(10, 9), 45);
}

TEST(MacroSymbol, WithoutContactorsItHasNoPinsAndTouchesNothingOutside) {
  auto pInner = std::make_shared<CDataModel>();
  Place<CSymbol_NOT>(*pInner, 100, 100);
  auto pMacro = WrapCircuit(pInner);
  EXPECT_TRUE(pMacro->Inputs().empty());
  EXPECT_TRUE(pMacro->Outputs().empty());
  EXPECT_TRUE(pMacro->m_interfaceLinks.empty());
  pMacro->Evaluate();
  // The NOT turns its 0 input into 1, so the circuit runs even though nothing joins it to the
  // outside.
  EXPECT_EQ(pInner->GetSymbols()[0]->Outputs()[0]->m_nValue, 1);
}

TEST(MacroSymbol, AnInverterInsideShowsAChangeOneStepLater) {
  auto pMacro = WrapCircuit(InverterChain(1));
  // The first step lets the inner circuit settle and the second brings its result to the outer
  // pin. Each call starts from the opposite output, so an old value cannot pass for the new one.
  EXPECT_EQ(StepsUntilOutputFollows(*pMacro, 0, 1), 2);  // settles from the fresh state
  EXPECT_EQ(StepsUntilOutputFollows(*pMacro, 1, 0), 2);
  EXPECT_EQ(StepsUntilOutputFollows(*pMacro, 0, 1), 2);
}

// Five passes carry a change through the input contactor and three gates to the output
// contactor's input; a fourth gate costs a further step.
TEST(MacroSymbol, FivePassesPerStep) {
  auto pThree = WrapCircuit(InverterChain(3));
  // The first call only brings the chain to rest, so its exact count does not matter. Three gates
  // invert, turning 1 into 0, while four give the input back, hence 1 for 1 further down.
  ASSERT_GT(StepsUntilOutputFollows(*pThree, 0, 1), 0);
  EXPECT_EQ(StepsUntilOutputFollows(*pThree, 1, 0), 2);
  auto pFour = WrapCircuit(InverterChain(4));
  ASSERT_GT(StepsUntilOutputFollows(*pFour, 0, 0), 0);
  EXPECT_EQ(StepsUntilOutputFollows(*pFour, 1, 1), 3);
}

TEST(MacroSymbol, PulseGeneratorInsideKeepsItsLevel) {
  auto pInner = std::make_shared<CDataModel>();
  auto* pPulse = Place<CSymbol_PULSE>(*pInner, 100, 100);
  auto* pOut = Place<CSymbol_CNCT>(*pInner, 200, 100);
  Connect(*pInner, pPulse->Outputs()[0].get(), pOut->Inputs()[0].get());
  CDataModel outer;
  outer.AddSymbol(WrapCircuit(pInner));
  // The outer model owns the macro now, so the pointer has to be fetched from it. pPulse stays
  // valid because the test still shares the inner circuit.
  auto* pMacro = static_cast<CMacroSymbol*>(outer.GetSymbols()[0].get());
  for (int i = 0; i < 20; ++i) {
    // The outer tick is not passed on into the macro: the generator's tick count stays at 0 and
    // the output stays low through all 20 rounds.
    outer.RunPulseTick();
    outer.RunLogicStep();
    EXPECT_EQ(pMacro->Outputs()[0]->m_nValue, 0);
  }
  EXPECT_EQ(pPulse->m_nTicks, 0);
}

TEST(MacroSymbol, DuplicatesAreIndependentAndStartClear) {
  auto pSource = WrapCircuit(InverterChain(1));
  pSource->m_strName = "INV";
  pSource->Inputs()[0]->m_nValue = 1;
  // Link counts and values on the outer pins belong to the source's own surroundings. A copy is
  // joined to nothing yet, so both must read 0 there.
  pSource->Inputs()[0]->m_nLinks = 2;
  pSource->Outputs()[0]->m_nValue = 1;
  pSource->Outputs()[0]->m_nLinks = 1;
  pSource->Evaluate();  // the inner circuit now holds values of its own
  const int32_t nInnerOut = pSource->m_pInnerModel->GetSymbols().back()->Outputs()[0]->m_nValue;

  auto pFirst = CMacroSymbol::DuplicateMacro(*pSource);
  auto pSecond = CMacroSymbol::DuplicateMacro(*pSource);
  for (CMacroSymbol* p : {pFirst.get(), pSecond.get()}) {
    EXPECT_EQ(p->m_strName, "INV");
    EXPECT_EQ(p->m_rcFrame, pSource->m_rcFrame);
    EXPECT_NE(p->m_pInnerModel, pSource->m_pInnerModel);
    for (const auto* pList : {&p->Inputs(), &p->Outputs()}) {
      for (auto& pContact : *pList) {
        EXPECT_EQ(pContact->m_nValue, 0);
        EXPECT_EQ(pContact->m_nLinks, 0);
      }
    }
    // Inside, the copy goes on from the state the source had when it was copied; only the outer
    // pins are cleared.
    EXPECT_EQ(p->m_pInnerModel->GetSymbols().back()->Outputs()[0]->m_nValue, nInnerOut);
    // Every interface link joins contacts of the copy itself.
    EXPECT_EQ(p->m_interfaceLinks[0]->m_pSource, p->Inputs()[0].get());
    // A link still aimed at the source's contactor would drive the source's circuit whenever the
    // copy is evaluated.
    EXPECT_EQ(p->m_interfaceLinks[0]->m_pTarget, p->m_pInnerModel->GetSymbols().front()->Inputs()[0].get());
    EXPECT_EQ(p->m_interfaceLinks[1]->m_pTarget, p->Outputs()[0].get());
  }
  // Simulating one does not change the other.
  ASSERT_GT(StepsUntilOutputFollows(*pFirst, 1, 0), 0);
  ASSERT_GT(StepsUntilOutputFollows(*pSecond, 0, 1), 0);
  // The output of pFirst was 0 to begin with, so its search may end before the input of 1 has come
  // through; these further steps let it settle. pSecond is not stepped here and must keep its
  // output of 1 and its inner input of 0.
  for (int i = 0; i < 3; ++i) pFirst->Evaluate();
  EXPECT_EQ(pFirst->Outputs()[0]->m_nValue, 0);
  EXPECT_EQ(pSecond->Outputs()[0]->m_nValue, 1);
  EXPECT_EQ(pSecond->m_pInnerModel->GetSymbols().front()->Inputs()[0]->m_nValue, 0);
}

TEST(MacroSymbol, CloneCopiesTheCircuitAndRejoinsItsLinks) {
  auto pSource = WrapCircuit(InverterChain(2));
  // A clone keeps the position of its source, pins included: 300 - 42 = 258 for the input.
  pSource->MoveTo(300, 300);
  std::unique_ptr<CLogicSymbol> pCloned(pSource->Clone());
  auto& clone = dynamic_cast<CMacroSymbol&>(*pCloned);
  EXPECT_EQ(clone.Pos(), (POINT{300, 300}));
  EXPECT_EQ(clone.Inputs()[0]->m_ptPos, (POINT{258, 300}));
  ASSERT_NE(clone.m_pInnerModel, nullptr);
  EXPECT_NE(clone.m_pInnerModel, pSource->m_pInnerModel);
  ASSERT_EQ(clone.m_interfaceLinks.size(), 2u);
  EXPECT_EQ(clone.m_interfaceLinks[0]->m_pSource, clone.Inputs()[0].get());
  EXPECT_EQ(clone.m_interfaceLinks[0]->m_pTarget, clone.m_pInnerModel->GetSymbols().front()->Inputs()[0].get());
  EXPECT_EQ(clone.m_interfaceLinks[1]->m_pSource, clone.m_pInnerModel->GetSymbols().back()->Outputs()[0].get());
  // Two inverters give the input back, so the output has to change from its initial 0 to 1. That
  // shows the signal passing through both rejoined links.
  EXPECT_EQ(StepsUntilOutputFollows(clone, 1, 1), 2);
}

TEST(MacroSymbol, StorageRoundTrip) {
  auto pSource = WrapCircuit(InverterChain(1), RECT{-5, 6, 700, 800});
  pSource->m_strName = "MÁS";
  pSource->m_strDescription = "una descripción";
  pSource->m_pInnerModel->GetSymbols()[1]->SetSelected(TRUE);  // never written as a selection
  ASSERT_GT(StepsUntilOutputFollows(*pSource, 0, 1), 0);       // the inner values are stored too
  auto pRead = RoundTrip(*pSource);
  EXPECT_EQ(pRead->m_strName, "MÁS");
  EXPECT_EQ(pRead->m_strDescription, "una descripción");
  EXPECT_EQ(pRead->m_rcFrame, (RECT{-5, 6, 700, 800}));
  EXPECT_EQ(pRead->BitmapId(), 344);
  // Unlike a duplicate, a macro read from storage keeps its pin values. It resumes from the
  // settled 1, so the later change to 0 is a real one and takes the usual two steps.
  EXPECT_EQ(pRead->Outputs()[0]->m_nValue, 1);
  ASSERT_EQ(pRead->m_pInnerModel->GetSymbols().size(), 3u);
  ASSERT_EQ(pRead->m_pInnerModel->GetLinks().size(), 2u);
  ASSERT_EQ(pRead->m_interfaceLinks.size(), 2u);
  EXPECT_EQ(pRead->m_interfaceLinks[0]->m_pSource, pRead->Inputs()[0].get());
  EXPECT_EQ(pRead->m_interfaceLinks[0]->m_pTarget, pRead->m_pInnerModel->GetSymbols().front()->Inputs()[0].get());
  EXPECT_EQ(pRead->m_interfaceLinks[1]->m_pTarget, pRead->Outputs()[0].get());
  EXPECT_EQ(StepsUntilOutputFollows(*pRead, 1, 0), 2);

  // A macro made by the serial constructor has no circuit yet; what it writes reads back.
  CMacroSymbol bare;
  auto pBare = RoundTrip(bare);
  // The null circuit comes back as an empty model, so a stored and reread macro no longer has the
  // null pointer of the one it was made from.
  ASSERT_NE(pBare->m_pInnerModel, nullptr);
  EXPECT_TRUE(pBare->m_pInnerModel->GetSymbols().empty());
}

// An interface link must join contacts the macro holds; one that points elsewhere would
// be left dangling once its contact is gone, so the whole record is refused.
TEST(MacroSymbol, InterfaceLinkToAForeignContactIsRefused) {
  auto pMacro = WrapCircuit(InverterChain(1));
  CSymbol_CNCT stranger(kPrototype);
  // stranger outlives the attempt, so the pointer itself is valid; what is wrong is only that its
  // contact lies outside the macro.
  pMacro->m_interfaceLinks[0]->m_pTarget = stranger.Inputs()[0].get();
  try {
    RoundTrip(*pMacro);
    FAIL() << "a link to a contact outside the macro was accepted";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
  }
}

// A macro inside a macro runs its five passes within each pass of the outer one, and
// survives storage with its own circuit.
TEST(MacroSymbol, NestedMacroRunsAndStores) {
  auto pInner = std::make_shared<CDataModel>();
  auto* pIn = Place<CSymbol_CNCT>(*pInner, 100, 100);
  // The wrapped macro is a temporary that is gone after this statement, so the duplicate has to
  // stand on a circuit of its own.
  auto pNested = CMacroSymbol::DuplicateMacro(*WrapCircuit(InverterChain(1)));
  // Ownership passes to pInner next; the plain pointer is kept for wiring the pins afterwards.
  CMacroSymbol* pNestedRaw = pNested.get();
  pInner->AddSymbol(std::move(pNested));
  auto* pOut = Place<CSymbol_CNCT>(*pInner, 300, 100);
  Connect(*pInner, pIn->Outputs()[0].get(), pNestedRaw->Inputs()[0].get());
  Connect(*pInner, pNestedRaw->Outputs()[0].get(), pOut->Inputs()[0].get());
  auto pOuter = WrapCircuit(pInner);
  ASSERT_GT(StepsUntilOutputFollows(*pOuter, 0, 1), 0);
  auto pRead = RoundTrip(*pOuter);
  // Nesting does not raise the count: the input contactor takes one pass, the nested macro two and
  // the output contactor one. These four fit into the five passes of the first step, and the
  // second step brings the value out.
  EXPECT_EQ(StepsUntilOutputFollows(*pRead, 1, 0), 2);
  EXPECT_EQ(StepsUntilOutputFollows(*pOuter, 1, 0), 2);
}

TEST(MacroSymbol, DrawsTheNameLeftOfTheCentre) {
  auto pMacro = WrapCircuit(InverterChain(1));
  pMacro->MoveTo(200, 150);
  CRecordingDC dc;
  pMacro->Draw(&dc);
  auto texts = dc.CallsOf("TextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "INV");
  // The name starts 30 pixels left of the centre at (200, 150).
  EXPECT_EQ(texts[0].pts[0], (POINT{170, 150}));
  EXPECT_EQ(texts[0].state.font.lfFaceName, "calibri");
  EXPECT_EQ(texts[0].state.font.lfHeight, 14);
  EXPECT_EQ(texts[0].state.font.lfWidth, 6);
  EXPECT_EQ(texts[0].state.font.lfWeight, 500);
  EXPECT_EQ(texts[0].state.nBkMode, TRANSPARENT);
  EXPECT_EQ(dc.Count("Ellipse"), 2);
  // -1 means not found. Without dots the comparison below would still hold, and the count of two
  // checked above covers that case.
  int nLastDot = -1, nText = -1;
  for (int i = 0; i < static_cast<int>(dc.Calls().size()); ++i) {
    if (dc.Calls()[i].op == "Ellipse") nLastDot = i;
    if (dc.Calls()[i].op == "TextOut") nText = i;
  }
  EXPECT_LT(nLastDot, nText) << "the name goes over the picture and dots";
}

TEST(MacroSymbol, DroppingTheLinksOfADeletedContactor) {
  auto pInner = InverterChain(1);
  auto pMacro = WrapCircuit(pInner);
  CLogicSymbol* pOutPin = pInner->GetSymbols().back().get();
  // The links go first and the symbol second. An interface link holds a plain pointer to the
  // contact, so a link left in place would make the next Evaluate read a contact that no longer
  // exists.
  pMacro->DropInterfaceLinksOf(*pOutPin);
  ASSERT_EQ(pMacro->m_interfaceLinks.size(), 1u);
  EXPECT_EQ(pMacro->m_interfaceLinks[0]->m_pSource, pMacro->Inputs()[0].get());
  pInner->DeleteSymbol(pOutPin);
  pMacro->Evaluate();  // nothing left points at the deleted contactor
}

}  // namespace
