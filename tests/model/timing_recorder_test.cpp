#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/timing_recorder.h"
#include "tests/fakes/timing_trace.h"
#include "tests/model/model_fixtures.h"

namespace {

// Keeps the display order, so one comparison checks which rows exist, how they are named and where
// they stand.
std::vector<std::string> RowNames(const CTimingRecorder& recorder) {
  std::vector<std::string> names;
  for (const auto& pRow : recorder.Rows()) names.push_back(pRow->m_strName);
  return names;
}

TEST(TimingRecorder, DefaultRowsFollowTheCircuitOrderWithANameAndWidthPerKind) {
  CDataModel model;
  AddSymbol(model, KIND_DATA, 91, 76, 0, 1);
  AddSymbol(model, KIND_NOT, 213, 76, 1, 1);  // gates have no row of their own
  AddSymbol(model, KIND_PULSE, 91, 178, 0, 1);
  AddSymbol(model, KIND_DECODER4, 91, 280, 0, 4);
  AddSymbol(model, KIND_ENCODER4, 335, 280, 4, 0);
  AddSymbol(model, KIND_DATA, 91, 382, 0, 1);
  // This kind gets no row either, so the nine symbols give seven rows.
  AddSymbol(model, KIND_CNCT, 213, 382, 1, 1);
  AddSymbol(model, KIND_ENCODER8, 335, 382, 8, 0);
  AddSymbol(model, KIND_ENCODER4, 335, 484, 4, 0);

  CTimingRecorder recorder;
  recorder.SyncWithCircuit(model);
  // Numbers count per kind, not per row: the second four-input encoder is E4-2 although an E8-1
  // stands between it and E4-1.
  EXPECT_EQ(RowNames(recorder), (std::vector<std::string>{"D1", "P1", "DEC1", "E4-1", "D2", "E8-1", "E4-2"}));
  std::vector<int> widths;
  for (const auto& pRow : recorder.Rows()) widths.push_back(pRow->Width());
  EXPECT_EQ(widths, (std::vector<int>{1, 1, 4, 4, 1, 8, 4}));
  // The decoder's bus is its outputs, an encoder's its inputs, bit 0 at the top.
  EXPECT_EQ(recorder.Row(2)->m_contacts[0], model.GetSymbols()[3]->Outputs()[0].get());
  // Row and symbol indices drift apart: the NOT takes symbol index 1 but no row, so row 3 belongs
  // to symbol 4.
  EXPECT_EQ(recorder.Row(3)->m_contacts[3], model.GetSymbols()[4]->Inputs()[3].get());
}

TEST(TimingRecorder, BusValueHasTheFirstContactAsBitZero) {
  CDataModel model;
  CTestSymbol* pEncoder = AddSymbol(model, KIND_ENCODER8, 335, 382, 8, 0);
  CTimingRecorder recorder;
  recorder.SyncWithCircuit(model);
  pEncoder->Inputs()[0]->m_nValue = 1;
  pEncoder->Inputs()[3]->m_nValue = 7;  // any non-zero value is high
  pEncoder->Inputs()[7]->m_nValue = 1;
  // The argument is the time of the step. Steps themselves are numbered from 0, which is why the
  // value is read back at step 0.
  recorder.RecordStep(1);
  // Inputs 0, 3 and 7 are high, giving 1 + 8 + 128 = 137. The 7 held by input 3 counts as a single
  // bit and is not added as a number.
  EXPECT_EQ(recorder.ValueAt(*recorder.Row(0), 0), 1 + 8 + 128);
}

TEST(TimingRecorder, RowsSurviveEditsAndANewRowStartsEmptyWhereItWasAdded) {
  CDataModel model;
  CTestSymbol* pFirst = AddSymbol(model, KIND_DATA, 91, 76, 0, 1);
  CTimingRecorder recorder;
  recorder.SyncWithCircuit(model);
  for (int s = 0; s < 3; ++s) {
    // Drives 0, 1, 0 over the three steps. The contact then stays at 0, which explains the two
    // trailing zeros of "01000" below.
    pFirst->Outputs()[0]->m_nValue = s % 2;
    recorder.RecordStep(s + 1);
  }
  CTestSymbol* pSecond = AddSymbol(model, KIND_DATA, 91, 178, 0, 1);
  // The second row appears after three recorded steps. Those show as dashes in its trace, since a
  // low level would claim a sample that was never taken.
  recorder.SyncWithCircuit(model);
  pSecond->Outputs()[0]->m_nValue = 1;
  recorder.RecordStep(4);
  recorder.RecordStep(5);
  ASSERT_EQ(RowNames(recorder), (std::vector<std::string>{"D1", "D2"}));
  EXPECT_EQ(Trace(recorder, *recorder.Row(0)), "01000");
  EXPECT_EQ(Trace(recorder, *recorder.Row(1)), "---11");

  // The first symbol leaves with notice: its row goes, the other keeps its name and
  // history; a symbol added afterwards takes the next number, not the freed one.
  recorder.ForgetSymbol(*pFirst);
  // The row holds raw contact pointers, so the recorder is told before the symbol and its contacts
  // are destroyed.
  model.DeleteSymbol(pFirst);
  recorder.SyncWithCircuit(model);
  AddSymbol(model, KIND_DATA, 91, 280, 0, 1);
  recorder.SyncWithCircuit(model);
  EXPECT_EQ(RowNames(recorder), (std::vector<std::string>{"D2", "D3"}));
  EXPECT_EQ(Trace(recorder, *recorder.Row(0)), "---11");
}

TEST(TimingRecorder, SyncDropsTheRowsOfSymbolsThatLeftWithoutNotice) {
  CDataModel model;
  CTestSymbol* pData = AddSymbol(model, KIND_DATA, 91, 76, 0, 1);
  CTestSymbol* pNot = AddSymbol(model, KIND_NOT, 213, 76, 1, 1);
  CTimingRecorder recorder;
  recorder.SyncWithCircuit(model);
  recorder.AddProbe(*pNot, 0);
  // A row made by hand may watch a contact that already has its default row, so D1, S1 and "mine"
  // make three.
  recorder.AddRow("mine", *pData, {pData->Outputs()[0].get()});
  ASSERT_EQ(recorder.Rows().size(), 3u);
  // Two rows, D1 and "mine", now point at a destroyed contact. The sync must find them by
  // comparing with the symbols still in the model, without reading through the old pointers.
  model.DeleteSymbol(pData);
  recorder.SyncWithCircuit(model);
  // The probe survives because its NOT gate is still in the circuit, even though gates get no
  // default row.
  EXPECT_EQ(RowNames(recorder), (std::vector<std::string>{"S1"}));
  recorder.RecordStep(1);  // reads only contacts that still exist
}

TEST(TimingRecorder, ProbesToggleOnOutputContactsAndAreNamedInOrder) {
  CDataModel model;
  CTestSymbol* pGate = AddSymbol(model, KIND_AND, 213, 76, 2, 1);
  CTestSymbol* pMacro = AddSymbol(model, KIND_MACRO, 335, 76, 2, 3);
  CTimingRecorder recorder;
  recorder.SyncWithCircuit(model);
  EXPECT_TRUE(recorder.ToggleProbe(*pGate, 0));
  // Output 2 is probed before output 1 on purpose: the S numbers follow the order of adding, not
  // the index of the output.
  EXPECT_TRUE(recorder.ToggleProbe(*pMacro, 2));
  EXPECT_TRUE(recorder.ToggleProbe(*pMacro, 1));
  EXPECT_EQ(RowNames(recorder), (std::vector<std::string>{"S1", "S2", "S3"}));
  EXPECT_EQ(recorder.FindProbe(pMacro->Outputs()[2].get()), recorder.Row(1));
  // Unlike ToggleProbe, adding a probe where one exists leaves it on and returns the existing row.
  EXPECT_EQ(recorder.AddProbe(*pMacro, 2), recorder.Row(1)) << "one probe per contact";

  EXPECT_FALSE(recorder.ToggleProbe(*pMacro, 2));  // off again
  // The remaining probe keeps the name S3; removing S2 does not renumber it.
  EXPECT_EQ(RowNames(recorder), (std::vector<std::string>{"S1", "S3"}));
  // The macro's outputs are 0 to 2. False is also the answer for a probe switched off, so the row
  // count below confirms that the refused calls changed nothing.
  EXPECT_FALSE(recorder.ToggleProbe(*pMacro, 3)) << "no such output";
  EXPECT_FALSE(recorder.ToggleProbe(*pGate, -1));
  EXPECT_EQ(recorder.Rows().size(), 2u);
}

// Rows taken out with their symbol (its deletion) go back at their places when it returns
// (the deletion undone): empty until the next step, sampling the contacts the symbol has
// then. An output it no longer has loses its probe.
TEST(TimingRecorder, RowsTakenWithTheirSymbolGoBackAtTheirPlacesEmptyAndOnItsContacts) {
  CDataModel model;
  CTestSymbol* pData = AddSymbol(model, KIND_DATA, 91, 76, 0, 1);
  CTestSymbol* pMacro = AddSymbol(model, KIND_MACRO, 335, 76, 2, 3);
  CTimingRecorder recorder;
  recorder.SyncWithCircuit(model);
  recorder.AddProbe(*pMacro, 2);
  recorder.AddProbe(*pData, 0);
  // The rows are now D1, S1 (macro output 2), S2 (data output 0) and S3 (macro output 0). The
  // macro's two are separated, so putting them back must restore individual positions, not one
  // block.
  recorder.AddProbe(*pMacro, 0);
  recorder.MoveRow(3, 0);
  ASSERT_EQ(RowNames(recorder), (std::vector<std::string>{"S3", "D1", "S1", "S2"}));
  recorder.RecordStep(1);

  std::vector<CTakenRow> taken = recorder.TakeRowsOf(*pMacro);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(RowNames(recorder), (std::vector<std::string>{"D1", "S2"}));
  // Step 1 is recorded while the macro's rows are out, leaving a gap that they must show later.
  recorder.RecordStep(2);

  CDataModel other;
  // A symbol in another model stands in for the restored one: it has a different address and
  // different contacts. With only output 0 left, S3 can return but S1, which watched output 2,
  // cannot.
  const CTestSymbol* pBack = AddSymbol(other, KIND_MACRO, 335, 76, 2, 1);  // one output left
  recorder.PutBackRows(*pBack, std::move(taken));
  ASSERT_EQ(RowNames(recorder), (std::vector<std::string>{"S3", "D1", "S2"}));
  const CTimingRow& row = *recorder.Row(0);
  EXPECT_EQ(row.m_pSymbol, pBack);
  // The row must be bound to the new contact; keeping the old pointer would go on sampling the
  // symbol it was taken from.
  EXPECT_EQ(row.m_contacts, (std::vector<const CLogicContact*>{pBack->Outputs()[0].get()}));
  EXPECT_EQ(recorder.ValueAt(row, 0), -1) << "its history before it left is not kept";
  EXPECT_EQ(recorder.ValueAt(row, 1), -1) << "nothing was recorded while it was gone";
  pBack->Outputs()[0]->m_nValue = 1;
  recorder.RecordStep(3);
  // Step numbering went on during the absence, so the first sample after the return is step 2.
  EXPECT_EQ(recorder.ValueAt(row, 2), 1);
  EXPECT_EQ(recorder.ValueAt(*recorder.Row(1), 2), 0) << "the rows that stayed go on";
}

TEST(TimingRecorder, RowsAreRenamedMovedAndHidden) {
  CDataModel model;
  for (int i = 0; i < 4; ++i) AddSymbol(model, KIND_DATA, 91, 76 + 102 * i, 0, 1);
  CTimingRecorder recorder;
  recorder.SyncWithCircuit(model);
  recorder.RenameRow(1, "reloj");
  recorder.RenameRow(2, "");  // an empty name is refused
  recorder.RenameRow(9, "x");
  // The target is the index the row has once it is moved: D1 goes from 0 to 3 and the three rows
  // behind it each shift up by one.
  recorder.MoveRow(0, 3);
  EXPECT_EQ(RowNames(recorder), (std::vector<std::string>{"reloj", "D3", "D4", "D1"}));
  recorder.MoveRow(3, 1);
  EXPECT_EQ(RowNames(recorder), (std::vector<std::string>{"reloj", "D1", "D3", "D4"}));
  recorder.SetHidden(2, true);
  EXPECT_TRUE(recorder.Row(2)->m_bHidden);
  // A rename or a move does not make a row new: the next data symbol is still D5.
  AddSymbol(model, KIND_DATA, 91, 484, 0, 1);
  recorder.SyncWithCircuit(model);
  // The row renamed "reloj" still uses up number 2, so four earlier data symbols lead to D5 even
  // though no row is called D2 any more.
  EXPECT_EQ(recorder.Row(4)->m_strName, "D5");
}

TEST(TimingRecorder, TheHistoryIsARingOfTheLastStepsWithBoundedMemory) {
  CDataModel model;
  CTestSymbol* pDecoder = AddSymbol(model, KIND_DECODER4, 91, 76, 0, 4);
  CTestSymbol* pData = AddSymbol(model, KIND_DATA, 91, 178, 0, 1);
  // A narrower bus after the wider one: rows keep their own values whatever order they
  // are sampled in.
  CTestSymbol* pEncoder = AddSymbol(model, KIND_ENCODER4, 213, 76, 2, 0);
  constexpr size_t kCapacity = 1000;
  CTimingRecorder recorder(kCapacity);
  recorder.SyncWithCircuit(model);
  // The three rows change at different rates: the decoder counts every step, the wire flips every
  // 3 and the narrow bus counts every 5. A value stored under the wrong row or step would
  // therefore show. Division binds tighter than the shift, so the last line takes bit b of s / 5.
  auto drive = [&](int64_t s) {
    for (int b = 0; b < 4; ++b) pDecoder->Outputs()[static_cast<size_t>(b)]->m_nValue = (s >> b) & 1;
    pData->Outputs()[0]->m_nValue = (s / 3) & 1;
    for (int b = 0; b < 2; ++b) pEncoder->Inputs()[static_cast<size_t>(b)]->m_nValue = (s / 5 >> b) & 1;
  };
  for (int64_t s = 0; s < 2 * static_cast<int64_t>(kCapacity); ++s) {
    drive(s);
    // Times are three times the step number, so mixing up the two cannot pass unnoticed.
    recorder.RecordStep(3 * s);
  }
  // Measured after the ring has been filled twice, when its storage has reached full size.
  const size_t nFull = recorder.MemoryBytes();
  // The budget is one 64-bit time per step plus one byte per row and step: with three rows and
  // 8-byte times, 1000 * (8 + 3) = 11000 bytes.
  EXPECT_LE(nFull, kCapacity * (sizeof(int64_t) + recorder.Rows().size()));
  for (int64_t s = 2 * kCapacity; s < 5 * static_cast<int64_t>(kCapacity) + 17; ++s) {
    drive(s);
    recorder.RecordStep(3 * s);
  }
  EXPECT_EQ(recorder.MemoryBytes(), nFull) << "a full ring allocates nothing more";
  EXPECT_EQ(recorder.StepCount(), static_cast<int64_t>(kCapacity));
  EXPECT_EQ(recorder.EndStep(), 5 * static_cast<int64_t>(kCapacity) + 17);
  // Step numbers keep counting when the ring wraps. After 5017 steps the held range is 4017 to
  // 5016, with EndStep one past the last.
  EXPECT_EQ(recorder.FirstStep(), 4 * static_cast<int64_t>(kCapacity) + 17);
  const CTimingRow& bus = *recorder.Row(0);
  const CTimingRow& wire = *recorder.Row(1);
  const CTimingRow& narrowBus = *recorder.Row(2);
  EXPECT_EQ(recorder.ValueAt(bus, recorder.FirstStep() - 1), -1) << "older steps are gone";
  EXPECT_EQ(recorder.ValueAt(bus, recorder.EndStep()), -1);
  for (int64_t s = recorder.FirstStep(); s < recorder.EndStep(); ++s) {
    ASSERT_EQ(recorder.ValueAt(bus, s), s & 15) << "step " << s;
    ASSERT_EQ(recorder.ValueAt(wire, s), (s / 3) & 1) << "step " << s;
    ASSERT_EQ(recorder.ValueAt(narrowBus, s), (s / 5) & 3) << "step " << s;
    ASSERT_EQ(recorder.TimeOf(s), 3 * s);
  }

  // Clearing restarts the step numbers at 0 but does not touch the row objects, so the references
  // taken above remain usable.
  recorder.Clear();
  EXPECT_EQ(recorder.StepCount(), 0);
  EXPECT_EQ(recorder.EndStep(), 0);
  EXPECT_EQ(recorder.Rows().size(), 3u) << "clearing keeps the rows";
  recorder.RecordStep(7);
  // The contacts still hold what drive left for step 5016, and 5016 & 15 is 8.
  EXPECT_EQ(recorder.ValueAt(bus, 0), 15 & (5 * static_cast<int>(kCapacity) + 16));
}

// Every bus width, the ring wrapping: a row reads its own contacts and nothing beyond its
// width, whatever non-zero value a high contact holds.
TEST(TimingRecorder, BusesOfEveryWidthReadOnlyTheirOwnBits) {
  CDataModel model;
  CTestSymbol* pSource = AddSymbol(model, KIND_MACRO, 91, 76, 0, CTimingRecorder::kMaxBusWidth);
  constexpr size_t kCapacity = 16;
  CTimingRecorder recorder(kCapacity);
  for (int nWidth = 1; nWidth <= CTimingRecorder::kMaxBusWidth; ++nWidth) {
    std::vector<const CLogicContact*> contacts;
    for (int b = 0; b < nWidth; ++b) contacts.push_back(pSource->Outputs()[static_cast<size_t>(b)].get());
    // Rows are added directly, with no sync: the recorder needs only the symbol and its contacts.
    recorder.AddRow("w" + std::to_string(nWidth), *pSource, contacts);
  }
  // The factor is odd, so the low eight bits take a new value at every step of this run: 41 at
  // step 0, 114 at step 1.
  const auto level = [](int64_t s) { return static_cast<int>((s * 73 + 41) & 0xFF); };
  // Forty steps wrap the 16-step ring twice and end in the middle of it, leaving steps 24 to 39.
  for (int64_t s = 0; s < 40; ++s) {
    // The shift binds before the mask, so the bit is isolated first and then multiplied by b + 1.
    // Level 41 has bit 3 set, so contact 3 holds 4, which must still be read as plain high.
    for (int b = 0; b < CTimingRecorder::kMaxBusWidth; ++b)
      pSource->Outputs()[static_cast<size_t>(b)]->m_nValue = (level(s) >> b & 1) * (b + 1);
    recorder.RecordStep(s);
  }
  for (size_t r = 0; r < recorder.Rows().size(); ++r) {
    // Row r is r + 1 contacts wide. At step 25 the level is 74, and the row of width 3 must show
    // 74 & 7 = 2.
    const int nMask = (1 << (r + 1)) - 1;
    for (int64_t s = recorder.FirstStep(); s < recorder.EndStep(); ++s)
      ASSERT_EQ(recorder.ValueAt(*recorder.Row(r), s), level(s) & nMask) << "width " << r + 1 << ", step " << s;
  }
}

// However a symbol's contacts lie in memory (side by side, evenly apart, or unevenly) and
// however the rows' columns fall (runs of wires, a run broken by a probe taken away, a run
// reaching into the buses' columns, buses between them, a wire alone), every row records
// what its own contacts hold.
TEST(TimingRecorder, EveryRowRecordsItsOwnContactsWhereverTheyLie) {
  enum Layout { SIDE_BY_SIDE, EVENLY_APART, UNEVENLY_APART };
  constexpr size_t kContacts = 24;
  // Contacts made one after another lie side by side; spacers made in between (contacts
  // too) hold the others apart. The layouts are made before anything else is freed.
  std::vector<std::unique_ptr<CLogicContact>> spacers;
  std::array<CDataModel, 3> models;
  std::array<CTestSymbol*, 3> sources{};
  for (const Layout nLayout : {SIDE_BY_SIDE, EVENLY_APART, UNEVENLY_APART}) {
    sources[nLayout] = AddSymbol(models[nLayout], KIND_MACRO, 91, 76, 0, 0);
    sources[nLayout]->m_outputs.reserve(kContacts);
  }
  for (const Layout nLayout : {SIDE_BY_SIDE, EVENLY_APART, UNEVENLY_APART}) {
    for (size_t i = 0; i < kContacts; ++i) {
      sources[nLayout]->m_outputs.push_back(std::make_unique<CLogicContact>());
      const size_t nSpacers = nLayout == EVENLY_APART ? 1 : nLayout == UNEVENLY_APART ? i % 3 : 0;
      for (size_t k = 0; k < nSpacers; ++k) spacers.push_back(std::make_unique<CLogicContact>());
    }
  }

  for (const Layout nLayout : {SIDE_BY_SIDE, EVENLY_APART, UNEVENLY_APART}) {
    SCOPED_TRACE(nLayout == SIDE_BY_SIDE   ? "side by side"
                 : nLayout == EVENLY_APART ? "evenly apart"
                                           : "unevenly apart");
    CTestSymbol* pSource = sources[nLayout];
    const auto contacts = [&](size_t nFirst, size_t nCount) {
      std::vector<const CLogicContact*> list;
      for (size_t i = nFirst; i < nFirst + nCount; ++i) list.push_back(pSource->Outputs()[i].get());
      return list;
    };
    CTimingRecorder recorder(16);
    std::map<const CTimingRow*, std::map<int64_t, int>> recorded;  // what each row's contacts held
    int64_t nStep = 0;
    const auto run = [&](int nSteps) {
      for (int i = 0; i < nSteps; ++i, ++nStep) {
        for (size_t c = 0; c < kContacts; ++c)
          pSource->Outputs()[c]->m_nValue = static_cast<int32_t>(((nStep * 7 + c * 5) % 3 == 0) * (c + 1));
        recorder.RecordStep(nStep);
        for (const auto& pRow : recorder.Rows()) recorded[pRow.get()][nStep] = pRow->Sample();
      }
    };
    for (int i = 0; i < 11; ++i) recorder.AddProbe(*pSource, i);
    recorder.AddRow("bus8", *pSource, contacts(11, 8));
    recorder.AddRow("bus4", *pSource, contacts(19, 4));
    recorder.AddRow("bus5", *pSource, contacts(16, 5));
    recorder.AddProbe(*pSource, 22);
    recorder.AddProbe(*pSource, 23);
    run(4);
    ASSERT_TRUE(recorder.RemoveProbe(pSource->Outputs()[1].get()));
    run(4);
    recorded.erase(recorder.AddProbe(*pSource, 1));  // back in its old column, last in the list
    run(4);

    for (const auto& pRow : recorder.Rows())
      for (int64_t s = recorder.FirstStep(); s < recorder.EndStep(); ++s) {
        const auto& values = recorded[pRow.get()];
        const auto it = values.find(s);
        ASSERT_EQ(recorder.ValueAt(*pRow, s), it == values.end() ? -1 : it->second)
            << pRow->m_strName << ", step " << s;
      }
  }
}

// Fewer wires than a run of eight covers, and nothing else: each step's frame is narrower
// than a run, and no step writes into the frame of another.
TEST(TimingRecorder, AFrameNarrowerThanARunHoldsOnlyItsOwnStep) {
  for (const size_t nWires : {5u, 6u, 7u}) {
    SCOPED_TRACE(nWires);
    CDataModel model;
    CTestSymbol* pSource = AddSymbol(model, KIND_MACRO, 91, 76, 0, 0);
    for (size_t i = 0; i < nWires; ++i) pSource->m_outputs.push_back(std::make_unique<CLogicContact>());
    const auto level = [](int64_t s, size_t w) { return static_cast<int>((s + static_cast<int64_t>(w)) % 2); };
    CTimingRecorder recorder(3);
    for (size_t w = 0; w < nWires; ++w) recorder.AddProbe(*pSource, static_cast<int>(w));
    for (int64_t s = 0; s < 8; ++s) {
      for (size_t w = 0; w < nWires; ++w) pSource->Outputs()[w]->m_nValue = level(s, w);
      recorder.RecordStep(s);
    }
    for (int64_t s = recorder.FirstStep(); s < recorder.EndStep(); ++s)
      for (size_t w = 0; w < nWires; ++w) EXPECT_EQ(recorder.ValueAt(*recorder.Row(w), s), level(s, w)) << "step " << s;
  }
}

// Rows come and go while the ring is full and wrapped: one added where another left holds
// nothing of the one before, rows added beyond the first ones leave every held step of the
// others as it was.
TEST(TimingRecorder, RowsAddedAndRemovedOnAFullRingKeepEveryOtherRowsHistory) {
  CDataModel model;
  CTestSymbol* pSource = AddSymbol(model, KIND_MACRO, 91, 76, 0, 4);
  // Output 0 is high at steps 0, 3 and 6, output 1 at 2 and 5, output 2 at 1 and 4. Output 3
  // repeats output 0, so the start step is what tells their traces apart.
  const auto level = [](int64_t s, int b) { return static_cast<int>((s + b) % 3 == 0); };
  constexpr size_t kCapacity = 6;
  CTimingRecorder recorder(kCapacity);
  int64_t nStep = 0;
  const auto run = [&](int nSteps) {
    // The counter lives outside the lambda and goes on from one run to the next, matching the
    // recorder's own step numbers.
    for (int i = 0; i < nSteps; ++i, ++nStep) {
      for (int b = 0; b < 4; ++b) pSource->Outputs()[static_cast<size_t>(b)]->m_nValue = level(nStep, b);
      recorder.RecordStep(nStep);
    }
  };
  // What a probe on output b added at step nFrom shows over the steps held.
  const auto expected = [&](int b, int64_t nFrom) {
    std::string strTrace;
    for (int64_t s = recorder.FirstStep(); s < recorder.EndStep(); ++s)
      strTrace += s < nFrom ? std::string("-") : std::to_string(level(s, b));
    return strTrace;
  };
  // These pointers are used until the end of the test, so row objects must keep their address
  // while other rows are added and removed.
  const CTimingRow* p0 = recorder.AddProbe(*pSource, 0);
  recorder.AddProbe(*pSource, 1);
  const CTimingRow* p2 = recorder.AddProbe(*pSource, 2);
  run(8);

  ASSERT_TRUE(recorder.RemoveProbe(pSource->Outputs()[1].get()));
  // Added right after a removal on a full ring: whatever the removed row had stored must not
  // appear in this one. Its first sample is step 8.
  const CTimingRow* p3 = recorder.AddProbe(*pSource, 3);
  run(3);
  EXPECT_EQ(Trace(recorder, *p0), expected(0, 0));
  EXPECT_EQ(Trace(recorder, *p2), expected(2, 0));
  // Steps 5 to 10 are held, so the trace is "---010": three steps before the probe existed, then
  // its own samples.
  EXPECT_EQ(Trace(recorder, *p3), expected(3, 8));

  const CTimingRow* p1 = recorder.AddProbe(*pSource, 1);
  const CTimingRow* pBus = recorder.AddRow("bus", *pSource,
                                           {pSource->Outputs()[0].get(), pSource->Outputs()[1].get(),
                                            pSource->Outputs()[2].get(), pSource->Outputs()[3].get()});
  // Steps 11 and 12 leave 7 to 12 in the ring. The two rows just added show four dashes followed
  // by two values.
  run(2);
  EXPECT_EQ(Trace(recorder, *p0), expected(0, 0));
  EXPECT_EQ(Trace(recorder, *p2), expected(2, 0));
  EXPECT_EQ(Trace(recorder, *p3), expected(3, 8));
  EXPECT_EQ(Trace(recorder, *p1), expected(1, 11));
  std::string strBus = "----";
  // Step 11 has only output 1 high and gives 2; step 12 has outputs 0 and 3 high and gives 9. The
  // full trace is "----29".
  for (int64_t s = 11; s < 13; ++s)
    strBus += std::to_string(level(s, 0) + 2 * level(s, 1) + 4 * level(s, 2) + 8 * level(s, 3));
  EXPECT_EQ(Trace(recorder, *pBus), strBus);
}

}  // namespace
