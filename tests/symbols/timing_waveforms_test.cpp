// The timing diagram's history of real symbols, and its dump read back as a viewer would.
#include <gtest/gtest.h>

#include <string>

#include "model/timing_recorder.h"
#include "model/waveform_writers.h"
#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_encoder4.h"
#include "symbols/symbol_not.h"
#include "symbols/symbol_pulse.h"
#include "tests/fakes/timing_trace.h"
#include "tests/fakes/vcd_reader.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

// The editor's clock with one tick per step: the pulse tick, then the logic step.
void RunRecorded(CDataModel& model, CTimingRecorder& recorder, int nSteps, int64_t& nTick) {
  // nTick is passed by reference so that later calls carry on counting where this one stopped.
  // Starting from 0, the first step is recorded at tick 1.
  for (int i = 0; i < nSteps; ++i) {
    ++nTick;
    model.RunPulseTick();
    model.RunLogicStep();
    // The rows are brought in line with the circuit before the step is recorded, so the values go
    // to the current set of rows.
    recorder.SyncWithCircuit(model);
    recorder.RecordStep(nTick);
  }
}

// A pulse generator driving a NOT. The model must stay the first member: the initialisers of the
// two pointers place their symbols in it, and members are initialised in the order of declaration.
struct PulseAndNot {
  CDataModel model;
  CSymbol_PULSE* pPulse = Place<CSymbol_PULSE>(model, 91, 76);
  CSymbol_NOT* pNot = Place<CSymbol_NOT>(model, 213, 76);
  PulseAndNot() {
    pPulse->m_nInterval = 3;
    Connect(model, pPulse->Outputs()[0].get(), pNot->Inputs()[0].get());
  }
};

TEST(TimingWaveforms, ANotFedByAPulseGeneratorFollowsItOneStepBehind) {
  PulseAndNot circuit;
  CTimingRecorder recorder;
  recorder.SyncWithCircuit(circuit.model);
  // The generator gets its row from SyncWithCircuit alone; the NOT gets one through this probe on
  // its output 0.
  recorder.AddProbe(*circuit.pNot, 0);
  int64_t nTick = 0;
  RunRecorded(circuit.model, recorder, 20, nTick);

  ASSERT_EQ(recorder.Rows().size(), 2u);
  EXPECT_EQ(recorder.Row(0)->m_strName, "P1");
  EXPECT_EQ(recorder.Row(1)->m_strName, "S1");
  // Three ticks high, three low; the NOT starts high (its input was low) and then shows
  // the inverse of what the generator drove one step earlier.
  EXPECT_EQ(Trace(recorder, *recorder.Row(0)), "00111000111000111000");
  // The generator first goes high at step 2, counted from 0, and the NOT first goes low at step 3.
  EXPECT_EQ(Trace(recorder, *recorder.Row(1)), "11100011100011100011");
}

TEST(TimingWaveforms, AnEncoderBusRowCarriesTheNumberTheEncoderShowsAtTheNextStep) {
  CDataModel model;
  auto* pDecoder = Place<CSymbolDECODER4>(model, 91, 76);
  auto* pEncoder = Place<CSymbolENCODER4>(model, 335, 76);
  for (size_t b = 0; b < 4; ++b) Connect(model, pDecoder->Outputs()[b].get(), pEncoder->Inputs()[b].get());
  CTimingRecorder recorder;
  recorder.SyncWithCircuit(model);
  ASSERT_EQ(recorder.Rows().size(), 2u);
  const CTimingRow& dec = *recorder.Row(0);
  const CTimingRow& enc = *recorder.Row(1);
  EXPECT_EQ(enc.m_strName, "E4-1");

  // Repeated numbers check that a value holds, and 15 followed by 0 switches all four bits at
  // once.
  const int numbers[] = {6, 6, 9, 9, 15, 0, 1, 8};
  std::vector<int> shown;
  for (int n : numbers) {
    pDecoder->m_nNumber = n;
    model.RunLogicStep();
    shown.push_back(pEncoder->m_nNumber);
    // EndStep is one past the last recorded step, so adding 1 gives step 0 the tick 1, step 1 the
    // tick 2 and so on.
    recorder.RecordStep(recorder.EndStep() + 1);
  }
  for (size_t s = 0; s < std::size(numbers); ++s) {
    EXPECT_EQ(recorder.ValueAt(dec, static_cast<int64_t>(s)), numbers[s]) << "step " << s;
    EXPECT_EQ(recorder.ValueAt(enc, static_cast<int64_t>(s)), numbers[s]) << "step " << s;
    // The encoder's own number lags behind its row: the row has 9 at step 2, while m_nNumber still
    // shows 6 there and reaches 9 at step 3. The last number has no later step to be compared
    // with.
    if (s + 1 < shown.size()) {
      EXPECT_EQ(shown[s + 1], numbers[s]) << "the encoder shows it one step later";
    }
  }
}

TEST(TimingWaveforms, TheDumpReadBackHoldsTheRecordedValuesAtTheTickTimes) {
  PulseAndNot circuit;
  auto* pDecoder = Place<CSymbolDECODER4>(circuit.model, 91, 178);
  // 40 + 30 = 70 steps go into room for 50, so the first 20 are dropped. The probe added after 40
  // steps therefore still has 20 kept steps without a value.
  CTimingRecorder recorder(50);  // a ring that wraps: the dump starts at the oldest step kept
  recorder.SyncWithCircuit(circuit.model);
  int64_t nTick = 0;
  RunRecorded(circuit.model, recorder, 40, nTick);
  recorder.AddProbe(*circuit.pNot, 0);  // added later: unknown before
  for (int i = 0; i < 30; ++i) {
    // The number changes every fourth step, running from 0 to 7 over the 30 steps.
    pDecoder->m_nNumber = (i / 4) % 16;
    RunRecorded(circuit.model, recorder, 1, nTick);
  }
  recorder.RenameRow(0, "reloj lento");  // a blank cannot stand in a dump's name
  ASSERT_EQ(recorder.StepCount(), 50);

  std::vector<CVcdVariable> variables = ShownRowVariables(recorder);
  // A second name for the decoder's row. Both names must end up with the same code in the dump,
  // sharing one signal.
  variables.push_back({"alias_of_dec", recorder.Row(1)});
  std::string strError;
  const std::optional<CVcdFile> vcd = ReadVcd(WriteVcd(recorder, "my circuit", variables), &strError);
  ASSERT_TRUE(vcd) << strError;
  EXPECT_EQ(vcd->strTimescale, "100 ms");
  EXPECT_EQ(vcd->scopes, (std::vector<std::string>{"my_circuit"}));
  EXPECT_EQ(vcd->times.front(), recorder.TimeOf(recorder.FirstStep()));
  EXPECT_EQ(vcd->codeOfName.at("alias_of_dec"), vcd->codeOfName.at("DEC1"));

  const std::pair<const char*, size_t> names[] = {{"reloj_lento", 0}, {"DEC1", 1}, {"S1", 2}};
  for (const auto& [pszName, nRow] : names) {
    const CVcdSignal* pSignal = vcd->Signal(pszName);
    ASSERT_NE(pSignal, nullptr) << pszName;
    EXPECT_EQ(pSignal->nWidth, recorder.Row(nRow)->Width()) << pszName;
    for (int64_t s = recorder.FirstStep(); s < recorder.EndStep(); ++s)
      ASSERT_EQ(pSignal->ValueAt(recorder.TimeOf(s)), recorder.ValueAt(*recorder.Row(nRow), s))
          << pszName << " at step " << s;
  }
  // The oldest kept step lies before the probe was added, and -1 stands for unknown.
  EXPECT_EQ(vcd->Signal("S1")->ValueAt(recorder.TimeOf(recorder.FirstStep())), -1);
}

TEST(TimingWaveforms, CsvHasAHeaderAndOneLinePerStepWithEmptyCellsBeforeARowExisted) {
  PulseAndNot circuit;
  CTimingRecorder recorder;
  recorder.SyncWithCircuit(circuit.model);
  int64_t nTick = 0;
  RunRecorded(circuit.model, recorder, 2, nTick);
  recorder.AddProbe(*circuit.pNot, 0);
  recorder.RenameRow(1, "sal,ida");
  RunRecorded(circuit.model, recorder, 2, nTick);
  // Steps count from 0 and time is the tick times 100. The last cell is empty for the two steps
  // before the probe existed; then the NOT shows 1 for the generator's 0 at step 1, and 0 for its
  // 1 at step 2. The comma in the name forces the quotes.
  EXPECT_EQ(WriteCsv(recorder),
            "paso,tiempo_ms,P1,\"sal,ida\"\n"
            "0,100,0,\n"
            "1,200,0,\n"
            "2,300,1,1\n"
            "3,400,1,0\n");
  recorder.SetHidden(0, true);
  // 24 is the length of the expected header without its line break: 15 characters up to the second
  // comma and 9 for the quoted name. The hidden row has lost its column.
  EXPECT_EQ(WriteCsv(recorder).substr(0, 24), "paso,tiempo_ms,\"sal,ida\"");
}

}  // namespace
