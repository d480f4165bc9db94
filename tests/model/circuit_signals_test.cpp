// The signals of a circuit: default names by kind and circuit order, saved names, rows,
// the names' rules, and the file's addition that keeps them (round trip, damage, newer
// writers); names stay unique when symbols join a circuit.
#include "model/circuit_signals.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/circuit_addition.h"
#include "tests/model/model_fixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Row and hidden flag stay at the mark's own defaults; a test that needs them sets them on the
// returned mark. Output -1 names the own signal of a symbol without outputs, as the encoders are
// here.
CSignalMark Named(int nOutput, const std::string& strName, bool bProbe = false) {
  CSignalMark mark;
  mark.m_nOutput = nOutput;
  mark.m_bProbe = bProbe;
  mark.m_strName = strName;
  return mark;
}

// Keeps the order CircuitSignals lists them in, so comparing the result checks the rows' order as
// well as the names.
std::vector<std::string> NamesOf(const CDataModel& circuit) {
  std::vector<std::string> names;
  for (const CCircuitSignal& signal : CircuitSignals(circuit)) names.push_back(signal.strName);
  return names;
}

// A circuit of every kind with a signal of its own, and a gate and a contactor without.
struct EveryKindCircuit {
  // Has to stay the first member: members are initialised in declaration order, and each pointer
  // below is set by adding a symbol to this circuit. Their order also gives the symbols' indices,
  // 0 for pData1 to 7 for pData2, which the tests use as numbers.
  CDataModel circuit;
  CTestSymbol* pData1 = AddSymbol(circuit, KIND_DATA, 91, 76, 0, 1);
  CTestSymbol* pGate = AddSymbol(circuit, KIND_AND, 213, 76, 2, 1);
  CTestSymbol* pPulse = AddSymbol(circuit, KIND_PULSE, 335, 76, 0, 1);
  CTestSymbol* pDecoder = AddSymbol(circuit, KIND_DECODER4, 457, 76, 0, 4);
  CTestSymbol* pEncoder4 = AddSymbol(circuit, KIND_ENCODER4, 579, 76, 4, 0);
  CTestSymbol* pEncoder8 = AddSymbol(circuit, KIND_ENCODER8, 701, 76, 8, 0);
  CTestSymbol* pContactor = AddSymbol(circuit, KIND_CNCT, 823, 76, 1, 1);
  CTestSymbol* pData2 = AddSymbol(circuit, KIND_DATA, 945, 76, 0, 1);
};

// Body and addition go through one archive because a mark refers to its symbol by the number that
// object got in the stream.
Bytes StoreWithAddition(const CDataModel& circuit) {
  CArchive ar(CArchive::store, TestRegistry());
  circuit.Store(ar);
  StoreCircuitAddition(ar);
  return ar.Buffer();
}

// Reads in the order of writing, from a single archive, so the body's objects are already numbered
// when the addition refers to them. A CArchiveException passes through to the caller, which
// LoadFailure relies on.
std::unique_ptr<CDataModel> LoadWithAddition(const Bytes& bytes, CircuitAdditionStatus* pStatus = nullptr) {
  CArchive ar(CArchive::load, TestRegistry(), bytes);
  auto pCircuit = std::make_unique<CDataModel>();
  pCircuit->Serialize(ar);
  const CircuitAdditionStatus nStatus = LoadCircuitAddition(ar);
  if (pStatus != nullptr) *pStatus = nStatus;
  return pCircuit;
}

// Low byte first: 0x8001 in two bytes is appended as 01 80. nBytes may be at most 8, the width of
// v.
void PutLE(Bytes& bytes, uint64_t v, int nBytes) {
  for (int i = 0; i < nBytes; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Names and order

TEST(CircuitSignals, EverySourceAndDisplayHasADefaultNameByKindInCircuitOrder) {
  EveryKindCircuit c;
  const std::vector<CCircuitSignal> signals = CircuitSignals(c.circuit);
  // An assertion that stops the test, since the loop below indexes the six expected entries by the
  // number of signals.
  ASSERT_EQ(signals.size(), 6u);
  struct Expected {
    const char* name;
    size_t nSymbol;
    int nOutput;
    size_t nContacts;
  };
  // Symbols 1 and 6, the gate and the contactor, are skipped. Numbers count within a kind, so the
  // bit at index 7 is D2. A decoder is one signal of four contacts at output 0; an encoder has no
  // outputs, so it has output -1 and its inputs as contacts.
  const Expected expected[] = {{"D1", 0, 0, 1},    {"P1", 2, 0, 1},    {"DEC1", 3, 0, 4},
                               {"E4-1", 4, -1, 4}, {"E8-1", 5, -1, 8}, {"D2", 7, 0, 1}};
  for (size_t i = 0; i < signals.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(signals[i].strName, expected[i].name);
    EXPECT_EQ(signals[i].nSymbol, expected[i].nSymbol);
    EXPECT_EQ(signals[i].pSymbol, c.circuit.GetSymbols()[expected[i].nSymbol].get());
    EXPECT_EQ(signals[i].nOutput, expected[i].nOutput);
    EXPECT_EQ(signals[i].contacts.size(), expected[i].nContacts);
    EXPECT_FALSE(signals[i].bNamed);
    EXPECT_FALSE(signals[i].bProbe);
  }
}

TEST(CircuitSignals, SavedNamesProbesAndRowsComeFromTheSymbolsMarks) {
  EveryKindCircuit c;
  c.pData1->SetSignalMarks({Named(0, "D2")});  // takes the second bit's default: that one moves on
  // A probe without a name: it must get the default S1 and still be listed though hidden.
  CSignalMark probe = Named(0, "", true);
  probe.m_bHidden = true;
  c.pGate->SetSignalMarks({probe});
  CSignalMark contactor = Named(0, "ENTRADA", true);
  contactor.m_nRow = 0;
  c.pContactor->SetSignalMarks({contactor});

  const std::vector<CCircuitSignal> signals = CircuitSignals(c.circuit);
  // The contactor comes first because its mark asks for row 0. Sources and displays without a row
  // follow in circuit order, and the gate's probe without a row comes last, although the gate is
  // symbol 1.
  EXPECT_EQ(NamesOf(c.circuit), (std::vector<std::string>{"ENTRADA", "D2", "P1", "DEC1", "E4-1", "E8-1", "D1", "S1"}));
  EXPECT_TRUE(signals[0].bNamed && signals[0].bProbe);
  EXPECT_EQ(signals[0].contacts.at(0), c.pContactor->Outputs()[0].get());
  EXPECT_TRUE(signals[1].bNamed);
  EXPECT_FALSE(signals[6].bNamed);  // the second bit, D1 free again
  EXPECT_TRUE(signals[7].bProbe && signals[7].bHidden && !signals[7].bNamed);
  // The last argument asks for the probe on that output or for the symbol's own signal; a gate has
  // only the former.
  EXPECT_EQ(SignalNameOf(c.circuit, *c.pGate, 0, true), "S1");
  EXPECT_EQ(SignalNameOf(c.circuit, *c.pGate, 0, false), std::nullopt);
}

TEST(CircuitSignals, NamesAreOneToThirtyOneLettersDigitsUnderscoresDotsOrDashes) {
  // The longest name here is 26 letters and 5 digits, exactly 31; the list below has the same name
  // with one digit more.
  for (const char* name : {"A", "clk", "E4-1", "bus.bit_0", "abcdefghijklmnopqrstuvwxyz01234"})
    EXPECT_TRUE(IsValidSignalName(name)) << name;
  for (const char* name : {"", "dos palabras", "señal", "a/b", "abcdefghijklmnopqrstuvwxyz012345", "x\n"})
    EXPECT_FALSE(IsValidSignalName(name)) << name;
  // What earlier versions let a row be called becomes a valid name.
  EXPECT_EQ(MakeValidSignalName("dato de entrada"), "dato_de_entrada");
  // The ñ is two bytes in UTF-8 but becomes one underscore: replacement goes by character, not by
  // byte.
  EXPECT_EQ(MakeValidSignalName("señal"), "se_al");
  EXPECT_EQ(MakeValidSignalName(std::string(40, 'x')), std::string(31, 'x'));
}

TEST(CircuitSignals, AClashingNameGetsTheNextFreeOne) {
  struct Case {
    std::string strName;
    std::set<std::string> taken;
    std::string strExpected;
  };
  const std::string strLong(31, 'a');
  // A final number counts on from its value, and a name without one starts at 2. A name of 31
  // characters loses its last one to make room for the digit. A number too big for 32 bits is not
  // counted on: the search restarts at 2 after the letters.
  const Case cases[] = {
      {"A", {}, "A"},
      {"A", {"A"}, "A2"},
      {"A", {"A", "A2", "A3"}, "A4"},
      {"S1", {"S1", "S2"}, "S3"},
      {"E4-1", {"E4-1"}, "E4-2"},
      {strLong, {strLong}, std::string(30, 'a') + "2"},
      {"x99999999999", {"x99999999999"}, "x2"},
  };
  for (const Case& c : cases) {
    const std::string strFree = NextFreeSignalName(c.strName, c.taken);
    EXPECT_EQ(strFree, c.strExpected) << c.strName;
    EXPECT_TRUE(IsValidSignalName(strFree)) << strFree;
  }
}

TEST(CircuitSignals, SymbolsJoiningACircuitKeepItsNamesUniqueAndFollowItsRows) {
  EveryKindCircuit c;
  c.pData1->SetSignalMarks({Named(0, "A")});
  CSignalMark probe = Named(0, "A2", true);
  probe.m_nRow = 0;
  c.pGate->SetSignalMarks({probe});

  // A copy of one symbol (a Ctrl drag) and of a group (paste).
  c.circuit.AddSymbol(c.pData1->Clone());
  // The pasted names clash with the circuit's and with the clone's new one. By then A, A2 and A3
  // are taken, so the pasted A becomes A4 and the pasted A2 goes past A3 and A4 to A5.
  CDataModel pasted;
  AddSymbol(pasted, KIND_DATA, 91, 280, 0, 1)->SetSignalMarks({Named(0, "A")});
  AddSymbol(pasted, KIND_AND, 213, 280, 2, 1)->SetSignalMarks({probe});
  c.circuit.AppendCircuit(pasted);

  const SymbolList& symbols = c.circuit.GetSymbols();
  EXPECT_EQ(symbols[8]->GetSignalMarks().at(0).m_strName, "A3");
  EXPECT_EQ(symbols[9]->GetSignalMarks().at(0).m_strName, "A4");
  EXPECT_EQ(symbols[10]->GetSignalMarks().at(0).m_strName, "A5");
  EXPECT_EQ(symbols[10]->GetSignalMarks().at(0).m_nRow, -1);  // pasted rows come after
  // Only names saved in marks count: the pulse generator's default P1 is not in the set.
  EXPECT_EQ(SavedSignalNames(c.circuit), (std::set<std::string>{"A", "A2", "A3", "A4", "A5"}));
}

// ---------------------------------------------------------------------------
// The addition

TEST(CircuitAddition, ACircuitWithoutMarksWritesOnlyItsBody) {
  EveryKindCircuit c;
  // Equal byte for byte, so without marks not even the addition's signature is written.
  EXPECT_EQ(StoreWithAddition(c.circuit), StoreModel(c.circuit));
}

TEST(CircuitAddition, MarksRoundTripAndTheBodyBeforeThemIsUnchanged) {
  EveryKindCircuit c;
  CSignalMark own = Named(-1, "PANTALLA");
  own.m_bHidden = true;
  own.m_nRow = 3;
  c.pEncoder8->SetSignalMarks({own});
  // Outputs given out of order, and one mark that says nothing: the file must give back whatever
  // list SetSignalMarks makes of them.
  c.pDecoder->SetSignalMarks({Named(0, "", false), Named(3, "Q3", true), Named(1, "Q1", true)});

  const Bytes bytes = StoreWithAddition(c.circuit);
  const Bytes body = StoreModel(c.circuit);
  // Checked first because std::equal below reads as many bytes from the stored file as the body
  // has.
  ASSERT_GT(bytes.size(), body.size());
  EXPECT_TRUE(std::equal(body.begin(), body.end(), bytes.begin()));

  // Starts at a value other than the expected one, so a status that is never set fails the test.
  CircuitAdditionStatus nStatus = CircuitAdditionStatus::absent;
  auto pRead = LoadWithAddition(bytes, &nStatus);
  EXPECT_EQ(nStatus, CircuitAdditionStatus::read);
  for (size_t i = 0; i < c.circuit.GetSymbols().size(); ++i)
    EXPECT_EQ(pRead->GetSymbols()[i]->GetSignalMarks(), c.circuit.GetSymbols()[i]->GetSignalMarks()) << i;
  // Writing what was read gives the same bytes, so nothing is lost or reordered on the way.
  EXPECT_EQ(StoreWithAddition(*pRead), bytes);
  EXPECT_EQ(NamesOf(*pRead), NamesOf(c.circuit));
}

TEST(CircuitAddition, BytesAfterTheBodyThatAreNoAdditionAreLeftAsBefore) {
  EveryKindCircuit c;
  Bytes bytes = StoreModel(c.circuit);
  // Six bytes, enough to be read as a four-byte signature, but not the right one: the load ignores
  // them instead of failing.
  bytes.insert(bytes.end(), {'x', 'y', 'z', 0, 1, 2});
  CircuitAdditionStatus nStatus = CircuitAdditionStatus::read;
  auto pRead = LoadWithAddition(bytes, &nStatus);
  EXPECT_EQ(nStatus, CircuitAdditionStatus::absent);
  EXPECT_EQ(pRead->GetSymbols().size(), c.circuit.GetSymbols().size());
}

namespace {

// The body of a one-data-bit circuit (the bit is object 2) and the addition's head.
struct AdditionBuilder {
  Bytes bytes;
  explicit AdditionBuilder(uint16_t nNeeded = kCircuitAdditionVersion) {
    CDataModel circuit;
    AddSymbol(circuit, KIND_DATA, 91, 76, 0, 1);
    bytes = StoreModel(circuit);
    // The head is the signature and two version numbers of two bytes. Both get nNeeded, so asking
    // for a later version raises the two together.
    PutLE(bytes, kCircuitAdditionSignature, 4);
    PutLE(bytes, nNeeded, 2);
    PutLE(bytes, nNeeded, 2);
  }
  // One section holding the given body.
  AdditionBuilder& Section(uint16_t nId, const Bytes& body, int64_t nLength = -1) {
    // The count of sections, always one, is written here, so Section can be called only once on a
    // builder.
    PutLE(bytes, 1, 4);
    PutLE(bytes, nId, 2);
    // A negative nLength writes the body's true size; another value lets a test declare a false
    // one.
    PutLE(bytes, nLength < 0 ? body.size() : static_cast<uint64_t>(nLength), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return *this;
  }
};

// One mark of the signals' section: reference tag, output, flags, row, name.
Bytes Mark(uint16_t nTag, int32_t nOutput, uint8_t nFlags, int32_t nRow, const std::string& strName) {
  Bytes b;
  // The count of marks comes first, so a body of two marks needs this changed and the second
  // mark's own count left out. With it a mark takes 16 bytes plus its name.
  PutLE(b, 1, 4);
  PutLE(b, nTag, 2);
  PutLE(b, static_cast<uint32_t>(nOutput), 4);
  // Bit 1 is the probe and bit 2 the hidden flag; higher bits are refused.
  b.push_back(nFlags);
  PutLE(b, static_cast<uint32_t>(nRow), 4);
  b.push_back(static_cast<uint8_t>(strName.size()));
  b.insert(b.end(), strName.begin(), strName.end());
  return b;
}

CArchiveException::Cause LoadFailure(const Bytes& bytes) {
  try {
    LoadWithAddition(bytes);
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  // Reached when the load succeeds, so damage that goes unnoticed shows as a wrong cause.
  return CArchiveException::none;
}

}  // namespace

TEST(CircuitAddition, AHandMadeMarkReadsOntoItsSymbol) {
  // The data bit's record is the stream's object 2 (its class description is 1).
  auto pRead = LoadWithAddition(AdditionBuilder().Section(SECTION_SIGNALS, Mark(2, 0, 3, 0, "CLK")).bytes);
  const SignalMarkList& marks = pRead->GetSymbols()[0]->GetSignalMarks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_TRUE(marks[0].m_bProbe && marks[0].m_bHidden);
  EXPECT_EQ(marks[0].m_strName, "CLK");
}

TEST(CircuitAddition, DamagedAdditionsAreTheArchivesFailures) {
  struct Case {
    const char* what;
    Bytes bytes;
    CArchiveException::Cause nCause;
  };
  Bytes truncated = AdditionBuilder().Section(SECTION_SIGNALS, Mark(2, 0, 1, 0, "CLK")).bytes;
  // Drops the K of the name while both lengths still count it, so the reader runs out of data.
  truncated.pop_back();
  Bytes twice = Mark(2, 0, 1, 0, "A");
  // Raises the low byte of the count to two; the second mark is then joined without its first four
  // bytes, its own count. The names differ, so only the repeated output can be at fault.
  twice[0] = 2;
  const Bytes again = Mark(2, 0, 1, 0, "B");
  twice.insert(twice.end(), again.begin() + 4, again.end());
  // Tag 2 is the data bit, with output 0 alone, so outputs 1 and -1 are refused. Flags 5 include
  // the unknown bit 4. Tag 0x8001 has the class bit set and would start a new object where only a
  // reference may stand. The mark named A takes 17 bytes: a length of 999 passes the end of the
  // data, and one of 10 ends just before the flags.
  const Case cases[] = {
      {"cut short", truncated, CArchiveException::endOfFile},
      {"name with a blank", AdditionBuilder().Section(SECTION_SIGNALS, Mark(2, 0, 1, 0, "A B")).bytes,
       CArchiveException::badFormat},
      {"probe beyond the outputs", AdditionBuilder().Section(SECTION_SIGNALS, Mark(2, 1, 1, 0, "A")).bytes,
       CArchiveException::badFormat},
      {"own signal at another output", AdditionBuilder().Section(SECTION_SIGNALS, Mark(2, -1, 0, 0, "A")).bytes,
       CArchiveException::badFormat},
      {"unknown flag", AdditionBuilder().Section(SECTION_SIGNALS, Mark(2, 0, 5, 0, "A")).bytes,
       CArchiveException::badFormat},
      {"row below -1", AdditionBuilder().Section(SECTION_SIGNALS, Mark(2, 0, 1, -2, "A")).bytes,
       CArchiveException::badFormat},
      {"one signal marked twice", AdditionBuilder().Section(SECTION_SIGNALS, twice).bytes,
       CArchiveException::badFormat},
      {"a contact, not a symbol", AdditionBuilder().Section(SECTION_SIGNALS, Mark(4, 0, 1, 0, "A")).bytes,
       CArchiveException::badClass},
      {"an index never read", AdditionBuilder().Section(SECTION_SIGNALS, Mark(40, 0, 1, 0, "A")).bytes,
       CArchiveException::badIndex},
      {"a new object", AdditionBuilder().Section(SECTION_SIGNALS, Mark(0x8001, 0, 1, 0, "A")).bytes,
       CArchiveException::badFormat},
      {"length beyond the data", AdditionBuilder().Section(SECTION_SIGNALS, Mark(2, 0, 1, 0, "A"), 999).bytes,
       CArchiveException::endOfFile},
      {"length shorter than the section", AdditionBuilder().Section(SECTION_SIGNALS, Mark(2, 0, 1, 0, "A"), 10).bytes,
       CArchiveException::badFormat},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadFailure(c.bytes), c.nCause) << c.what;
}

TEST(CircuitAddition, ANewerReaderVersionIsRefusedAndAnUnknownSectionPassedOver) {
  CircuitAdditionStatus nStatus = CircuitAdditionStatus::absent;
  // Three bytes that could not be read as marks: the version is judged before any section, so the
  // body loads without marks and nothing is thrown.
  auto pRead = LoadWithAddition(
      AdditionBuilder(kCircuitAdditionVersion + 1).Section(SECTION_SIGNALS, Bytes{1, 2, 3}).bytes, &nStatus);
  EXPECT_EQ(nStatus, CircuitAdditionStatus::newer);
  EXPECT_TRUE(pRead->GetSymbols()[0]->GetSignalMarks().empty());

  // The section's length lets the reader step over an id it does not know, and the addition still
  // counts as read.
  pRead = LoadWithAddition(AdditionBuilder().Section(77, Bytes{9, 9, 9, 9, 9}).bytes, &nStatus);
  EXPECT_EQ(nStatus, CircuitAdditionStatus::read);
}

TEST(CircuitAddition, ACopyOfTheSelectionCarriesItsMarks) {
  EveryKindCircuit c;
  c.pGate->SetSignalMarks({Named(0, "SALIDA", true)});
  c.pGate->SetSelected(TRUE);
  c.pData1->SetSelected(TRUE);
  auto pCopy = c.circuit.DuplicateSelection(TestRegistry());
  ASSERT_EQ(pCopy->GetSymbols().size(), 2u);
  // The copy is named as a circuit of its own: the bit has its default D1, and the gate is listed
  // only because its probe mark came along.
  EXPECT_EQ(NamesOf(*pCopy), (std::vector<std::string>{"D1", "SALIDA"}));
}
