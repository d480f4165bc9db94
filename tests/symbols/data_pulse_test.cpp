/*
 * Exercises the two signal sources: a data symbol whose bit is flipped by hand and a pulse
 * generator that flips its level after a set number of ticks. Both keep their level in the symbol
 * itself, and Evaluate carries it to the output contact, so a change shows there only afterwards.
 * CScriptedDialogHost plays the user's typing and button presses, and CRecordingDC keeps the
 * drawing calls so that their coordinates, pens and fonts can be compared. RoundTrip stores a
 * symbol and reads it back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "symbols/dlg_delay.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_pulse.h"
#include "tests/fakes/recording_dc.h"
#include "tests/fakes/scripted_dialog_host.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

TEST(DataSymbol, PrototypeGeometry) {
  CSymbol_DATA data(kPrototype);
  EXPECT_EQ(data.BitmapId(), 323);
  EXPECT_EQ(data.m_nBit, 0);
  EXPECT_TRUE(data.Inputs().empty());
  ASSERT_EQ(data.Outputs().size(), 1u);
  EXPECT_EQ(data.Outputs()[0]->m_ptPos, (POINT{-173, -200}));
  EXPECT_EQ(data.GetBody(), (RECT{-220, -216, -176, -184}));
}

TEST(DataSymbol, RightClickFlipsTheBitAndTheOutputFollowsAtTheNextStep) {
  CScriptedDialogHost host;
  CSymbol_DATA data(kPrototype);
  EXPECT_TRUE(data.Activate(host));
  EXPECT_EQ(data.m_nBit, 1);
  // Activate changes only m_nBit; the contact keeps its old value until Evaluate runs.
  EXPECT_EQ(data.Outputs()[0]->m_nValue, 0);
  data.Evaluate();
  EXPECT_EQ(data.Outputs()[0]->m_nValue, 1);
  EXPECT_TRUE(data.Activate(host));
  EXPECT_EQ(data.m_nBit, 0);
  data.m_nBit = 5;  // as read from a file
  // Any value other than 0 counts as set, so 5 goes to 0 and not to 4, as flipping the lowest bit
  // would give.
  EXPECT_TRUE(data.Activate(host));
  EXPECT_EQ(data.m_nBit, 0);
  // The host is passed to Activate, but flipping the bit opens no dialog.
  EXPECT_EQ(host.RunCount(), 0);
}

TEST(DataSymbol, DrawsItsDigitAndTheOutputDot) {
  struct Case {
    int32_t nBit;
    const char* text;
    int nX;
    COLORREF crDot;
  };
  // A 5 is drawn as the digit 5, yet its dot is red just as for 1. The 0 starts 5 units further
  // right than the other digits.
  for (const Case& c : {Case{0, "0", 94, kBlue}, Case{1, "1", 89, kRed}, Case{5, "5", 89, kRed}}) {
    CSymbol_DATA data(kPrototype);
    data.MoveTo(100, 100);
    data.m_nBit = c.nBit;
    // Brings the output contact up to date with the bit, so that digit and dot are drawn from the
    // same state.
    data.Evaluate();
    CRecordingDC dc;
    data.Draw(&dc);
    auto texts = dc.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].pts[0], (POINT{c.nX, 86}));
    EXPECT_EQ(texts[0].state.font.lfFaceName, "Digital-7 Mono");
    EXPECT_EQ(texts[0].state.font.lfHeight, 30);
    EXPECT_EQ(texts[0].state.font.lfWidth, 16);
    EXPECT_EQ(texts[0].state.nBkMode, TRANSPARENT);
    auto dots = dc.CallsOf("Ellipse");
    ASSERT_EQ(dots.size(), 1u);
    // The dot surrounds the output contact, which lies 27 to the right of the symbol's position,
    // at (127, 100): 4 units to the left and above, 5 to the right and below.
    EXPECT_EQ(dots[0].rc, (RECT{123, 96, 132, 105}));
    EXPECT_EQ(dots[0].state.brush.crColor, c.crDot);
    EXPECT_EQ(dc.State().font, LOGFONT{}) << "the previous font is put back";
  }
}

TEST(DataSymbol, StoresItsBit) {
  CSymbol_DATA data(kPrototype);
  data.m_nBit = 1;
  auto pRead = RoundTrip(data);
  EXPECT_EQ(pRead->m_nBit, 1);
  CSymbol_DATA copy(data);
  EXPECT_EQ(copy.m_nBit, 1);
}

TEST(PulseGenerator, FlipsEveryIntervalTicks) {
  for (int32_t nInterval : {1, 3, 600}) {
    CSymbol_PULSE pulse(kPrototype);
    pulse.m_nInterval = nInterval;
    for (int nFlip = 1; nFlip <= 4; ++nFlip) {
      // Stops one tick short of the interval, where the level must still be the old one; the next
      // tick flips it and clears the count. With interval 3, two ticks hold and the third flips.
      // With interval 1 the loop does nothing and every tick flips.
      for (int i = 1; i < nInterval; ++i) pulse.Tick();
      EXPECT_EQ(pulse.m_nState, (nFlip - 1) % 2) << "interval " << nInterval;
      pulse.Tick();
      EXPECT_EQ(pulse.m_nState, nFlip % 2) << "interval " << nInterval;
      EXPECT_EQ(pulse.m_nTicks, 0);
    }
  }
}

TEST(PulseGenerator, OutputTakesTheLevelOnlyAtSteps) {
  CSymbol_PULSE pulse(kPrototype);
  // A single tick is enough because a new generator has an interval of 1.
  pulse.Tick();
  EXPECT_EQ(pulse.m_nState, 1);
  EXPECT_EQ(pulse.Outputs()[0]->m_nValue, 0);
  pulse.Evaluate();
  EXPECT_EQ(pulse.Outputs()[0]->m_nValue, 1);
}

// An interval of 0 or below comes only from a file; the counter reaches it only after
// wrapping around, and the wrap itself must be well defined.
TEST(PulseGenerator, NonPositiveIntervalWaitsForTheCounterToWrap) {
  CSymbol_PULSE pulse(kPrototype);
  pulse.m_nInterval = 0;
  // The count runs from 1 to 1000 and never equals 0. A test for "at least the interval" would
  // have flipped at the first tick.
  for (int i = 0; i < 1000; ++i) pulse.Tick();
  EXPECT_EQ(pulse.m_nState, 0);
  pulse.m_nInterval = INT32_MIN;
  // One tick below the wrap: the next count is INT32_MIN, which equals the interval, so the level
  // flips and the count restarts.
  pulse.m_nTicks = INT32_MAX;
  pulse.Tick();
  EXPECT_EQ(pulse.m_nState, 1);
  EXPECT_EQ(pulse.m_nTicks, 0);
}

TEST(PulseGenerator, DialogRefusesOutOfRangeAndRestartsTheCount) {
  CSymbol_PULSE pulse(kPrototype);
  pulse.m_nInterval = 3;
  pulse.m_nTicks = 2;
  CScriptedDialogHost host;
  // All four OKs belong to one run of the dialog. 0 and 601 lie just outside the range and "cinco"
  // is no number, so each is refused with a message and the dialog stays open; 5 closes it.
  host.Type(1001, "0").PressOK().Type(1001, "601").PressOK().Type(1001, "cinco").PressOK().Type(1001, "5").PressOK();
  EXPECT_TRUE(pulse.Activate(host));
  ASSERT_EQ(host.RunCount(), 1);
  const auto& run = host.LastRun();
  EXPECT_EQ(run.nTemplateId, 333);
  EXPECT_EQ(run.initialTexts.at(1001), "3");
  EXPECT_EQ(run.strInitialCaption, "Frecuencia de la señal");
  EXPECT_EQ(run.nIconId, 128);
  ASSERT_EQ(run.validationMessages.size(), 3u);
  EXPECT_EQ(run.validationMessages[0], "Escriba un entero entre 1 y 600.");
  EXPECT_EQ(run.validationMessages[1], "Escriba un entero entre 1 y 600.");
  EXPECT_EQ(run.validationControls[0], 1001);
  EXPECT_EQ(pulse.m_nInterval, 5);
  EXPECT_EQ(pulse.m_nTicks, 0);
  // The new interval is counted from 0, so four ticks hold and the fifth flips. Had the old count
  // of 2 remained, the third tick would have flipped already.
  for (int i = 0; i < 4; ++i) pulse.Tick();
  EXPECT_EQ(pulse.m_nState, 0);
  pulse.Tick();
  EXPECT_EQ(pulse.m_nState, 1);
}

TEST(PulseGenerator, CancelChangesNothing) {
  CSymbol_PULSE pulse(kPrototype);
  pulse.m_nInterval = 7;
  pulse.m_nTicks = 4;
  CScriptedDialogHost host;
  host.Type(1001, "9").PressCancel();
  EXPECT_FALSE(pulse.Activate(host));
  // The typed 9 is dropped and the count of 4 goes on, so the running interval is not disturbed.
  EXPECT_EQ(pulse.m_nInterval, 7);
  EXPECT_EQ(pulse.m_nTicks, 4);
}

TEST(PulseGenerator, SpeedCommandCaptionReplacesTheTemplatesOne) {
  CDlgDelay dlg;
  dlg.m_pCaption = "Velocidad de Simulación";
  dlg.m_nInterval = 1;
  CScriptedDialogHost host;
  // 600 is the highest interval the dialog accepts.
  host.Type(1001, "600").PressOK();
  EXPECT_EQ(dlg.DoModal(host), IDOK);
  EXPECT_EQ(host.LastRun().strInitialCaption, "Velocidad de Simulación");
  EXPECT_EQ(dlg.m_nInterval, 600u);
}

TEST(PulseGenerator, StorageKeepsLevelAndIntervalButRestartsTheCount) {
  CSymbol_PULSE pulse(kPrototype);
  pulse.m_nState = 1;
  pulse.m_nInterval = 42;
  pulse.m_nTicks = 17;
  auto pRead = RoundTrip(pulse);
  EXPECT_EQ(pRead->m_nState, 1);
  EXPECT_EQ(pRead->m_nInterval, 42);
  EXPECT_EQ(pRead->m_nTicks, 0);
  CSymbol_PULSE copy(pulse);
  // Unlike storage, a copy in memory takes the count along, so it flips at the same tick as its
  // source, 25 ticks later.
  EXPECT_EQ(copy.m_nTicks, 17);
}

TEST(PulseGenerator, DrawsRedMarksByLevel) {
  for (int32_t nState : {0, 1}) {
    CSymbol_PULSE pulse(kPrototype);
    pulse.MoveTo(100, 100);
    pulse.m_nState = nState;
    CRecordingDC dc;
    pulse.Draw(&dc);
    auto rects = dc.CallsOf("Rectangle");
    auto lines = dc.CallsOf("LineTo");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].pts.size(), 2u);
    // The base line is drawn at both levels; only the square on top of it tells 1 from 0.
    EXPECT_EQ(lines[0].pts[0], (POINT{92, 108}));
    EXPECT_EQ(lines[0].pts[1], (POINT{114, 108}));
    EXPECT_EQ(lines[0].state.pen, (CPen{PS_SOLID, 0, kRed}));
    if (nState) {
      ASSERT_EQ(rects.size(), 1u);
      // The square's bottom edge of 108 is the height of the base line, so the mark stands
      // directly on it.
      EXPECT_EQ(rects[0].rc, (RECT{97, 96, 109, 108}));
      EXPECT_EQ(rects[0].state.brush, (CBrush{false, kRed}));
    } else {
      EXPECT_TRUE(rects.empty());
    }
    EXPECT_EQ(dc.Count("Ellipse"), 1);
  }
}

}  // namespace
