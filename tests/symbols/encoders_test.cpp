/*
 * Checks the four-bit and eight-bit encoders and the four-bit decoder through the digits they
 * draw, the outputs they drive and the number they store. A test builds a prototype, sets its
 * inputs or its number, and then looks at the text sent to a recording DC or at the output
 * contacts. Drawing shows the stored number, so an encoder has to be evaluated before new inputs
 * appear in its digits. Copying and storing are checked apart because they do not keep the same
 * things.
 */
#include <gtest/gtest.h>

#include <vector>

#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_encoder4.h"
#include "symbols/symbol_encoder8.h"
#include "tests/fakes/recording_dc.h"
#include "tests/fakes/scripted_dialog_host.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

// A size mismatch ends only this helper, since ASSERT returns from the function it stands in; the
// calling test goes on with the inputs as they were.
void SetInputs(CLogicSymbol& symbol, const std::vector<int32_t>& values) {
  ASSERT_EQ(symbol.Inputs().size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) symbol.Inputs()[i]->m_nValue = values[i];
}

std::vector<int32_t> Outputs(const CLogicSymbol& symbol) {
  std::vector<int32_t> values;
  for (const auto& p : symbol.Outputs()) values.push_back(p->m_nValue);
  return values;
}

// Returns the one text the symbol draws, or a marker such as "<0 texts>" that no expected number
// matches. ASSERT needs a void function, so a wrong count is reported through the result instead.
// On that path *pAt keeps its old value.
std::string DrawnText(CLogicSymbol& symbol, POINT* pAt = nullptr) {
  CRecordingDC dc;
  symbol.Draw(&dc);
  auto texts = dc.CallsOf("TextOut");
  if (texts.size() != 1) return "<" + std::to_string(texts.size()) + " texts>";
  if (pAt) *pAt = texts[0].pts[0];
  EXPECT_EQ(texts[0].state.font.lfHeight, 40);
  EXPECT_EQ(texts[0].state.font.lfWidth, 20);
  EXPECT_EQ(texts[0].state.font.lfFaceName, "Digital-7 Mono");
  return texts[0].text;
}

TEST(Encoders, PrototypeContacts) {
  CSymbolENCODER4 enc4(kPrototype);
  ASSERT_EQ(enc4.Inputs().size(), 4u);
  // Prototypes stand at (-200, -200), so the first and last inputs are 15 pixels above and below
  // the centre: a 10-pixel pitch over four contacts.
  EXPECT_EQ(enc4.Inputs()[0]->m_ptPos, (POINT{-227, -215}));
  EXPECT_EQ(enc4.Inputs()[3]->m_ptPos, (POINT{-227, -185}));
  EXPECT_TRUE(enc4.Outputs().empty());
  CSymbolENCODER8 enc8(kPrototype);
  ASSERT_EQ(enc8.Inputs().size(), 8u);
  EXPECT_EQ(enc8.Inputs()[0]->m_ptPos, (POINT{-242, -235}));
  EXPECT_EQ(enc8.Inputs()[7]->m_ptPos, (POINT{-242, -165}));
  EXPECT_EQ(enc8.Bounds(), (RECT{-245, -245, -155, -155}));
  EXPECT_EQ(enc8.GetBody(), enc8.Bounds());
  CSymbolDECODER4 dec(kPrototype);
  ASSERT_EQ(dec.Outputs().size(), 4u);
  EXPECT_EQ(dec.Outputs()[1]->m_ptPos, (POINT{-173, -205}));
  EXPECT_EQ(dec.BitmapId(), 326);
}

TEST(Encoders, ReadInputsAsBinaryTopFirst) {
  struct Case {
    std::vector<int32_t> inputs;
    const char* shown;
  };
  // The first input weighs 1 and the next ones 2, 4 and 8, so {1, 0, 0, 1} gives 1 + 8 = 9. A
  // nonzero value counts as one set bit: the 3 in {0, 3, 0, 0} adds 2, not 6.
  const Case enc4Cases[] = {{{1, 0, 0, 1}, "09"}, {{0, 0, 0, 0}, "00"}, {{1, 1, 1, 1}, "15"}, {{0, 3, 0, 0}, "02"}};
  for (const Case& c : enc4Cases) {
    CSymbolENCODER4 enc(kPrototype);
    SetInputs(enc, c.inputs);
    enc.Evaluate();
    EXPECT_EQ(DrawnText(enc), c.shown);
  }
  // The weights go on up to 128. Two digits are a minimum width and not a fixed one: 2 shows as
  // "02" while 255 takes three.
  const Case enc8Cases[] = {{{1, 1, 1, 1, 1, 1, 1, 1}, "255"},
                            {{0, 1, 0, 0, 0, 0, 0, 0}, "02"},
                            {{1, 0, 0, 1, 0, 0, 0, 0}, "09"},
                            {{0, 0, 0, 0, 0, 0, 0, 1}, "128"}};
  for (const Case& c : enc8Cases) {
    CSymbolENCODER8 enc(kPrototype);
    SetInputs(enc, c.inputs);
    enc.Evaluate();
    EXPECT_EQ(DrawnText(enc), c.shown);
  }
}

TEST(Encoders, DigitsAndDotsArePlacedPerKind) {
  POINT at{};
  CSymbolENCODER4 enc4(kPrototype);
  enc4.MoveTo(100, 100);
  DrawnText(enc4, &at);
  // Measured from the centre, the text starts at (-16, -18) here, (-24, -18) in the decoder and
  // (-26, -18) in the eight-bit encoder, so only x differs.
  EXPECT_EQ(at, (POINT{84, 82}));
  CSymbolDECODER4 dec(kPrototype);
  dec.MoveTo(100, 100);
  DrawnText(dec, &at);
  EXPECT_EQ(at, (POINT{76, 82}));
  CSymbolENCODER8 enc8(kPrototype);
  enc8.MoveTo(100, 100);
  DrawnText(enc8, &at);
  EXPECT_EQ(at, (POINT{74, 82}));

  CRecordingDC dc;
  dec.Outputs()[2]->m_nValue = 1;
  dec.Draw(&dc);
  auto dots = dc.CallsOf("Ellipse");
  ASSERT_EQ(dots.size(), 4u);
  // Output 2 sits at (127, 105) and its dot runs from 4 pixels before the contact to 5 after it.
  // Dots come in contact order, red for a value of 1 and blue for 0.
  EXPECT_EQ(dots[2].rc, (RECT{123, 101, 132, 110}));
  EXPECT_EQ(dots[2].state.brush.crColor, RGB(255, 0, 0));
  EXPECT_EQ(dots[1].state.brush.crColor, RGB(0, 0, 255));
}

TEST(Encoders, StorageKeepsTheFourBitNumberOnly) {
  CSymbolENCODER4 enc4(kPrototype);
  enc4.m_nNumber = 11;
  EXPECT_EQ(DrawnText(*RoundTrip(enc4)), "11");
  CSymbolENCODER8 enc8(kPrototype);
  enc8.m_nNumber = 200;
  auto pRead8 = RoundTrip(enc8);
  // The eight-bit number does not come back from storage and reads 0 until the next Evaluate,
  // whereas the copy constructor carries it over.
  EXPECT_EQ(pRead8->m_nNumber, 0);
  EXPECT_EQ(DrawnText(*pRead8), "00");
  CSymbolENCODER8 copy(enc8);
  EXPECT_EQ(copy.m_nNumber, 200);
}

TEST(Decoder, DrivesItsNumberInBinaryTopFirst) {
  struct Case {
    int32_t nNumber;
    std::vector<int32_t> outputs;
  };
  // 6 is 2 + 4, so the second and third outputs go high. Masking the number to its low four bits
  // would not pass: 200 would raise the fourth output and -1 all four.
  const Case cases[] = {
      {6, {0, 1, 1, 0}},  {0, {0, 0, 0, 0}},   {15, {1, 1, 1, 1}}, {9, {1, 0, 0, 1}},
      {16, {0, 0, 0, 0}}, {200, {0, 0, 0, 0}}, {-1, {0, 0, 0, 0}},  // beyond 4 bits: all low
  };
  for (const Case& c : cases) {
    CSymbolDECODER4 dec(kPrototype);
    // Starting high makes a low result prove that Evaluate wrote it.
    for (auto& p : dec.Outputs()) p->m_nValue = 1;
    dec.m_nNumber = c.nNumber;
    dec.Evaluate();
    EXPECT_EQ(Outputs(dec), c.outputs) << c.nNumber;
  }
  CSymbolDECODER4 dec(kPrototype);
  dec.m_nNumber = 200;
  EXPECT_EQ(DrawnText(dec), "200");
  EXPECT_EQ(RoundTrip(dec)->m_nNumber, 200);
}

TEST(Decoder, DialogRefusesSixteenAndAcceptsZero) {
  CSymbolDECODER4 dec(kPrototype);
  dec.m_nNumber = 6;
  CScriptedDialogHost host;
  // The script is queued before Activate runs. 16 is refused with a message and the dialog stays
  // open, so the 0 is accepted within the same run.
  host.Type(1000, "16").PressOK().Type(1000, "0").PressOK();
  EXPECT_TRUE(dec.Activate(host));
  EXPECT_EQ(host.LastRun().nTemplateId, 327);
  EXPECT_EQ(host.LastRun().initialTexts.at(1000), "6");
  EXPECT_EQ(host.LastRun().validationMessages, std::vector<std::string>{"Escriba un entero entre 0 y 15."});
  EXPECT_EQ(dec.m_nNumber, 0);
  for (auto& p : dec.Outputs()) p->m_nValue = 1;
  dec.Evaluate();
  EXPECT_EQ(Outputs(dec), (std::vector<int32_t>{0, 0, 0, 0}));

  // Cancelling discards the typed 12 and makes Activate return false.
  host.Type(1000, "12").PressCancel();
  EXPECT_FALSE(dec.Activate(host));
  EXPECT_EQ(dec.m_nNumber, 0);
}

// Encoders keep the common right-click behaviour: a change is reported, nothing changes.
TEST(Encoders, RightClickChangesNothing) {
  CScriptedDialogHost host;
  CSymbolENCODER4 enc(kPrototype);
  enc.m_nNumber = 3;
  EXPECT_TRUE(enc.Activate(host));
  EXPECT_EQ(enc.m_nNumber, 3);
  EXPECT_EQ(host.RunCount(), 0);
}

}  // namespace
