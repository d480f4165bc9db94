// Circuit documents and macro files byte for byte: the header and its version rule, the
// worked one-gate example, shared contacts, round trips of every kind, and damaged files.
#include "document/circuit_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/class_registry.h"
#include "platform/archive.h"
#include "tests/document/circuit_samples.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Hand-made streams: class descriptions and indices are counted as a writer counts them.
class StreamBuilder {
 public:
  // Left public so that tests can add raw bytes the helpers would not write, and take the finished
  // stream.
  Bytes m_bytes;

  // Twelve bytes: signature, major and minor version. The defaults are version 2.1, the one
  // WriteCircuitDocument puts in its files.
  StreamBuilder& Header(uint32_t major = 2, uint32_t minor = 1) { return U32(FILE_SIGNATURE).U32(major).U32(minor); }
  StreamBuilder& U16(uint16_t v) {
    // Low byte first, as in the files: 0x8003 goes out as 03 80.
    m_bytes.push_back(v & 0xFF);
    m_bytes.push_back(v >> 8);
    return *this;
  }
  StreamBuilder& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes.push_back((v >> (8 * i)) & 0xFF);
    return *this;
  }
  // The cast keeps the bit pattern, so -1 becomes FF FF FF FF.
  StreamBuilder& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  StreamBuilder& Point(POINT p) { return I32(p.x).I32(p.y); }
  StreamBuilder& Rect(RECT r) { return I32(r.left).I32(r.top).I32(r.right).I32(r.bottom); }
  StreamBuilder& Zeros(size_t n) {
    m_bytes.insert(m_bytes.end(), n, 0);
    return *this;
  }
  StreamBuilder& Text(const std::string& s) {
    // The length goes out as a single byte, so texts must stay short: 256 characters would wrap to
    // a length of 0.
    m_bytes.push_back(static_cast<uint8_t>(s.size()));
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    return *this;
  }
  // A new object of the class: its description the first time, 0x8000 + index after.
  uint16_t New(const std::string& cls) {
    // Classes and objects draw their numbers from one counter, so every record must be added in
    // stream order or later references point to the wrong thing.
    if (auto it = m_classes.find(cls); it != m_classes.end()) {
      U16(0x8000 | it->second);
    } else {
      // Tag 0xFFFF, schema 0 and the length of the name, which follows without a terminator.
      U16(0xFFFF).U16(0).U16(static_cast<uint16_t>(cls.size()));
      m_bytes.insert(m_bytes.end(), cls.begin(), cls.end());
      // The class takes its number before the object does: a first NOT gate makes the class 1 and
      // the gate 2.
      m_classes[cls] = m_nNext++;
    }
    // The number handed back is the object's own, the one Ref needs to name it again.
    return m_nNext++;
  }
  StreamBuilder& Ref(uint16_t index) { return U16(index); }
  uint16_t Contact(int32_t type) {
    // The same field order as ContactBytes: type, value, position, link count, dot rectangle, 36
    // bytes after the tag. All but the type are zero.
    const uint16_t index = New("CLogicContact");
    I32(type).I32(0).Zeros(8).I32(0).Zeros(16);
    return index;
  }
  // The common part of a symbol up to its contact counts.
  uint16_t Symbol(const std::string& cls, int32_t kind) {
    const uint16_t index = New(cls);
    // Kind, position and bounds. The caller must go on with the input count, the inputs, the
    // output count and the outputs, or the record is incomplete.
    I32(kind).Zeros(8).Zeros(16);
    return index;
  }
  // A macro symbol without pins whose inner circuit holds the given symbol records.
  template <class Inner>
  uint16_t Macro(Inner writeInnerSymbols) {
    const uint16_t index = Symbol("CMacroSymbol", KIND_MACRO);
    // No inputs and no outputs, then the macro's own fields: two texts and sixteen zero bytes.
    I32(0).I32(0).Text("M").Text("").Zeros(16);
    New("CDataModel");
    // The callback must write the symbol count as well as the records, because nothing here writes
    // it.
    writeInnerSymbols(*this);
    I32(0);  // inner links
    I32(0);  // interface links
    return index;
  }

 private:
  std::map<std::string, uint16_t> m_classes;
  // Starts at 1 because a tag of 0 stands for a null record.
  uint16_t m_nNext = 1;
};

// Spells out the expected layout field by field, independently of the contact's own writing code,
// so that a change in that code shows up as a difference.
Bytes ContactBytes(const CLogicContact& c) {
  StreamBuilder b;
  b.I32(c.m_nType).I32(c.m_nValue).Point(c.m_ptPos).I32(c.m_nLinks).Rect(c.m_rcDot);
  return b.m_bytes;
}

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// Turns the outcome of a reading into a value to compare. The result none means only that nothing
// was thrown: a wrong signature or a newer version is reported through the status and also gives
// none. Exceptions of other types pass through and fail the test.
CArchiveException::Cause ReadFailure(const Bytes& bytes, bool bMacroFile) {
  try {
    ReadCircuitFile(bytes, bMacroFile);
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}

// ---------------------------------------------------------------------------
// Bytes written

TEST(CircuitFile, OneNotGateIsWrittenAsTheWorkedExample) {
  auto circuit = samples::NotGateCircuit();
  const CLogicSymbol& gate = *circuit->GetSymbols()[0];
  // Signature, version 2.1 and a symbol count of 1, each as four bytes with the lowest first.
  Bytes expected = {0xA5, 0xF1, 0x07, 0x00, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  // A class seen for the first time: tag 0xFFFF, schema 0 and a name of 0x0B = 11 letters.
  Append(expected, {0xFF, 0xFF, 0x00, 0x00, 0x0B, 0x00});
  Append(expected, Bytes{'C', 'S', 'y', 'm', 'b', 'o', 'l', '_', 'N', 'O', 'T'});
  StreamBuilder common;
  common.I32(KIND_NOT).Point(gate.Pos()).Rect(gate.Bounds()).I32(1);
  Append(expected, common.m_bytes);
  Append(expected, {0xFF, 0xFF, 0x00, 0x00, 0x0D, 0x00});
  Append(expected, Bytes{'C', 'L', 'o', 'g', 'i', 'c', 'C', 'o', 'n', 't', 'a', 'c', 't'});
  Append(expected, ContactBytes(*gate.Inputs()[0]));
  // One output. Class 3 follows from the numbering: NOT class 1, gate 2, contact class 3, input
  // contact 4. The contact class is already described, so 0x8003 replaces its name.
  Append(expected, {1, 0, 0, 0, 0x03, 0x80});  // the output: a new object of class 3
  Append(expected, ContactBytes(*gate.Outputs()[0]));
  // The link count, zero.
  Append(expected, {0, 0, 0, 0});
  EXPECT_EQ(WriteCircuitDocument(*circuit), expected);
}

TEST(CircuitFile, EmptyCircuitIsTwentyBytesAndReadsBackEmpty) {
  CDataModel empty;
  const Bytes bytes = WriteCircuitDocument(empty);
  // Twelve header bytes, then four for the symbol count and four for the link count.
  EXPECT_EQ(bytes, (Bytes{0xA5, 0xF1, 0x07, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  CCircuitFileContents contents = ReadCircuitFile(bytes, false);
  EXPECT_EQ(contents.m_nStatus, CCircuitFileContents::statusRead);
  EXPECT_EQ(contents.m_nVersionMajor, 2u);
  EXPECT_EQ(contents.m_nVersionMinor, 1u);
  EXPECT_TRUE(contents.m_pCircuit->GetSymbols().empty());
  EXPECT_TRUE(contents.m_pCircuit->GetLinks().empty());
}

TEST(CircuitFile, ADuplicationBeforeASaveStillSavesTheWholeCircuit) {
  auto circuit = samples::NotGateCircuit();
  // Duplicating works on the selection only. That restriction must not carry over into the full
  // save below, which has to hold the unselected gate.
  EXPECT_TRUE(circuit->DuplicateSelection(KestruneClasses())->GetSymbols().empty());  // nothing is selected
  const Bytes bytes = WriteCircuitDocument(*circuit);
  EXPECT_EQ(ReadCircuitFile(bytes, false).m_pCircuit->GetSymbols().size(), 1u);
  // The counterpart: a selection document of the same circuit leaves the unselected gate out.
  EXPECT_TRUE(ReadCircuitFile(WriteSelectionDocument(*circuit), false).m_pCircuit->GetSymbols().empty());
}

TEST(CircuitFile, TwoLinksFromOneOutputShareOneContactAfterReading) {
  CDataModel circuit;
  auto* pNot = samples::Place<CSymbol_NOT>(circuit, 91, 76);
  auto* pAnd = samples::Place<CSymbol_AND>(circuit, 213, 76);
  samples::Connect(circuit, pNot->Outputs()[0].get(), pAnd->Inputs()[0].get());
  samples::Connect(circuit, pNot->Outputs()[0].get(), pAnd->Inputs()[1].get());
  const Bytes bytes = WriteCircuitDocument(circuit);
  // NOT 1/2, contact class 3, NOT's contacts 4 and 5; AND 6/7, its contacts 8 to 10;
  // link class 11, links 12 and 13: both name the output as reference 5.
  const Bytes tail = {2,   0,   0,   0,   0xFF, 0xFF, 0, 0, 10, 0,    'C',  'L', 'o', 'g', 'i',
                      'c', 'L', 'i', 'n', 'k',  5,    0, 8, 0,  0x0B, 0x80, 5,   0,   9,   0};
  // Without this stop, a shorter file would make the iterator below point before the start of the
  // bytes.
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(Bytes(bytes.end() - tail.size(), bytes.end()), tail);

  CCircuitFileContents contents = ReadCircuitFile(bytes, false);
  const CDataModel& read = *contents.m_pCircuit;
  ASSERT_EQ(read.GetLinks().size(), 2u);
  // Comparing addresses, not values, shows that both links reach the gate's own contact and not
  // equal copies of it.
  CLogicContact* pOutput = read.GetSymbols()[0]->Outputs()[0].get();
  EXPECT_EQ(read.GetLinks()[0]->m_pSource, pOutput);
  EXPECT_EQ(read.GetLinks()[1]->m_pSource, pOutput);
  EXPECT_EQ(read.GetLinks()[0]->m_pTarget, read.GetSymbols()[1]->Inputs()[0].get());
  EXPECT_EQ(read.GetLinks()[1]->m_pTarget, read.GetSymbols()[1]->Inputs()[1].get());
  EXPECT_EQ(pOutput->m_nLinks, 2);
}

// ---------------------------------------------------------------------------
// Header

struct VersionCase {
  uint32_t major, minor;
  bool bRead;
};

// Found by GoogleTest through the argument's type, so a failure shows "version 2.2" instead of raw
// bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << "version " << c.major << "." << c.minor; }

class VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTest, OlderVersionsAreReadNewerOnesRefused) {
  const VersionCase& v = GetParam();
  StreamBuilder b;
  b.Header(v.major, v.minor);
  // A valid body is borrowed from the writer and its header cut off, so that the version is the
  // one thing that varies between cases.
  const Bytes body(WriteCircuitDocument(*samples::NotGateCircuit()));
  Bytes bytes = b.m_bytes;
  bytes.insert(bytes.end(), body.begin() + FILE_HEADER_SIZE, body.end());
  CCircuitFileContents contents = ReadCircuitFile(bytes, false);
  // The version is filled in even when the file is refused.
  EXPECT_EQ(contents.m_nVersionMajor, v.major);
  EXPECT_EQ(contents.m_nVersionMinor, v.minor);
  if (v.bRead) {
    EXPECT_EQ(contents.m_nStatus, CCircuitFileContents::statusRead);
    EXPECT_EQ(contents.m_pCircuit->GetSymbols().size(), 1u);
  } else {
    EXPECT_EQ(contents.m_nStatus, CCircuitFileContents::statusNewerVersion);
    // A refused file still gives a circuit object, but an empty one: the body is not read even
    // though it is valid here.
    EXPECT_TRUE(contents.m_pCircuit->GetSymbols().empty());
  }
}

// The major number decides first: 1.7 is read although its minor number is above 1, while 2.2 is
// refused. 0xFFFFFFFF guards the unsigned comparison, since as a signed number it would be -1 and
// pass for an old version.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(VersionCase{1, 7, true}, VersionCase{2, 0, true}, VersionCase{0, 9, true},
                                           VersionCase{2, 1, true}, VersionCase{2, 2, false}, VersionCase{3, 0, false},
                                           VersionCase{0xFFFFFFFF, 0, false}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                           // Test names may not hold a dot, so 1.7 becomes Version1_7.
                           return "Version" + std::to_string(info.param.major) + "_" + std::to_string(info.param.minor);
                         });

TEST(CircuitFile, MessagesAreTheProgramsOwn) {
  EXPECT_STREQ(kUnrecognisedFileMessage, "Archivo no reconocido");
  EXPECT_EQ(UnreadableVersionMessage(), "El programa no lee este documento V2.1. Actualice su versión");
}

TEST(CircuitFile, WrongSignatureAndEmptyFileReadNothing) {
  Bytes bytes = WriteCircuitDocument(*samples::NotGateCircuit());
  // One step off in the signature's lowest byte is enough to make the file unrecognised.
  bytes[0] = 0xA6;
  for (bool bMacro : {false, true}) {
    CCircuitFileContents contents = ReadCircuitFile(bytes, bMacro);
    EXPECT_EQ(contents.m_nStatus, CCircuitFileContents::statusNotRecognised);
    EXPECT_TRUE(contents.m_pCircuit->GetSymbols().empty());
    EXPECT_EQ(contents.m_pMacroSymbol, nullptr);

    // No bytes at all is a status of its own and not an archive error, unlike a file cut after its
    // first byte.
    CCircuitFileContents empty = ReadCircuitFile({}, bMacro);
    EXPECT_EQ(empty.m_nStatus, CCircuitFileContents::statusEmptyFile);
    ASSERT_NE(empty.m_pCircuit, nullptr);
    EXPECT_TRUE(empty.m_pCircuit->GetSymbols().empty());
  }
}

TEST(CircuitFile, MacroFileNamesEndInExactlyDotMtc) {
  // The comparison respects case and needs the dot. A name that is nothing but the extension
  // counts, and dots in directory names do not matter.
  const std::pair<const char*, bool> cases[] = {
      {"suma.mtc", true},      {"/dir/a.b/.mtc", true}, {"SUMA.MTC", false}, {"suma.Mtc", false},
      {"suma.mtc.bak", false}, {"suma.ktc", false},     {"mtc", false},      {"", false}};
  for (const auto& [name, bMacro] : cases) EXPECT_EQ(IsMacroFileName(name), bMacro) << name;
}

// ---------------------------------------------------------------------------
// Round trips

TEST(CircuitFile, EveryKindRoundTripsToTheSameBytes) {
  auto circuit = samples::EveryKindCircuit();
  const Bytes first = WriteCircuitDocument(*circuit);
  CCircuitFileContents contents = ReadCircuitFile(first, false);
  ASSERT_EQ(contents.m_nStatus, CCircuitFileContents::statusRead);
  const CDataModel& read = *contents.m_pCircuit;
  ASSERT_EQ(read.GetSymbols().size(), circuit->GetSymbols().size());
  for (size_t i = 0; i < read.GetSymbols().size(); ++i) {
    // The order of the symbols must survive as well, since the checks below pick them by position.
    EXPECT_EQ(read.GetSymbols()[i]->GetRuntimeClass(), circuit->GetSymbols()[i]->GetRuntimeClass()) << i;
    EXPECT_EQ(read.GetSymbols()[i]->IsFloating(), FALSE);
  }
  EXPECT_EQ(read.GetLinks().size(), circuit->GetLinks().size());
  // Equal bytes cover every stored field at once, but would not reveal a field that both writer
  // and reader pass over, hence the single checks that follow.
  EXPECT_EQ(WriteCircuitDocument(*contents.m_pCircuit), first);

  // A few fields that only a faithful reading brings back.
  EXPECT_EQ(read.GetSymbols()[0]->Outputs()[0]->m_nValue, 1);  // the data bit's high output
  // Position 7 follows from the order in which EveryKindCircuit adds its symbols, counting from 0.
  // Adding a kind before it shifts this index and those of the text (12) and the macro (13).
  auto* pPulse = dynamic_cast<CSymbol_PULSE*>(read.GetSymbols()[7].get());
  ASSERT_NE(pPulse, nullptr);
  EXPECT_EQ(pPulse->m_nInterval, 7);
  EXPECT_EQ(pPulse->m_nTicks, 0);
  auto* pText = dynamic_cast<CLogicText*>(read.GetSymbols()[12].get());
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(pText->m_strText, "Señal €\r\nsegunda línea");
  auto* pMacro = dynamic_cast<CMacroSymbol*>(read.GetSymbols()[13].get());
  ASSERT_NE(pMacro, nullptr);
  EXPECT_EQ(pMacro->m_strDescription, "inversor de señal");
  // One link for each pin of the inverter, joining a contact of the macro to a contact of its
  // inner circuit.
  ASSERT_EQ(pMacro->m_interfaceLinks.size(), 2u);
  EXPECT_EQ(pMacro->m_interfaceLinks[0]->m_pSource, pMacro->Inputs()[0].get());
  // The first inner symbol is the input contactor, so this link crosses from the macro's pin into
  // the inner circuit, and both ends must be restored to live contacts.
  EXPECT_EQ(pMacro->m_interfaceLinks[0]->m_pTarget, pMacro->m_pInnerModel->GetSymbols()[0]->Inputs()[0].get());
}

TEST(CircuitFile, MacroFileHoldsOneMacroWhoseInnerCircuitBecomesTheCircuit) {
  auto macro = samples::InverterMacro("SUMA");
  const Bytes bytes = WriteMacroFile(macro.get());
  // The macro's record comes straight after the header with no symbol count before it; 12 is the
  // length of the class name.
  const Bytes classRecord = {0xFF, 0xFF, 0, 0, 12, 0, 'C', 'M', 'a', 'c', 'r', 'o', 'S', 'y', 'm', 'b', 'o', 'l'};
  EXPECT_EQ(Bytes(bytes.begin() + FILE_HEADER_SIZE, bytes.begin() + FILE_HEADER_SIZE + classRecord.size()),
            classRecord);

  CCircuitFileContents contents = ReadCircuitFile(bytes, true);
  ASSERT_EQ(contents.m_nStatus, CCircuitFileContents::statusRead);
  ASSERT_NE(contents.m_pMacroSymbol, nullptr);
  EXPECT_EQ(contents.m_pMacroSymbol->m_strName, "SUMA");
  // The same object and not a copy, so changes made to the circuit are saved when the macro is
  // written.
  EXPECT_EQ(contents.m_pCircuit, contents.m_pMacroSymbol->m_pInnerModel);
  EXPECT_EQ(contents.m_pCircuit->GetSymbols().size(), 3u);
  EXPECT_EQ(WriteMacroFile(contents.m_pMacroSymbol.get()), bytes);

  // The same bytes opened under another name are read as a circuit body, which fails.
  EXPECT_NE(ReadFailure(bytes, false), CArchiveException::none);
}

TEST(CircuitFile, MacroFileWithANullRecordHasNoMacroAndAnEmptyCircuit) {
  const Bytes bytes = WriteMacroFile(nullptr);
  // The body is just the two-byte null tag.
  EXPECT_EQ(bytes.size(), FILE_HEADER_SIZE + 2);
  CCircuitFileContents contents = ReadCircuitFile(bytes, true);
  EXPECT_EQ(contents.m_nStatus, CCircuitFileContents::statusRead);
  // A null macro is accepted here, whereas a null record in a symbol or link list is an error.
  // Callers must check the pointer even when the status is statusRead.
  EXPECT_EQ(contents.m_pMacroSymbol, nullptr);
  EXPECT_TRUE(contents.m_pCircuit->GetSymbols().empty());
}

// ---------------------------------------------------------------------------
// Damaged files

TEST(CircuitFile, EveryTruncationOfAValidFileIsAnArchiveError) {
  const Bytes document = WriteCircuitDocument(*samples::EveryKindCircuit());
  auto macro = samples::InverterMacro();
  const Bytes macroFile = WriteMacroFile(macro.get());
  for (const auto& [full, bMacro] : {std::pair{document, false}, std::pair{macroFile, true}}) {
    // Starts at 1 because an empty file gives a status instead of an exception, and stops before
    // the full length, which is valid.
    for (size_t n = 1; n < full.size(); ++n) {
      const Bytes cut(full.begin(), full.begin() + n);
      // The cause must be endOfFile wherever the cut falls, be it in the header, a tag, a name or
      // a field.
      EXPECT_EQ(ReadFailure(cut, bMacro), CArchiveException::endOfFile) << n << " bytes";
    }
  }
}

// Every byte of a valid file replaced by a few other values: the reader either refuses
// with an archive error or gives a circuit that can be simulated and saved again, and
// what it saves reads back and saves to the same bytes.
TEST(CircuitFile, AnyDamagedByteGivesAnErrorOrAUsableCircuit) {
  const Bytes document = WriteCircuitDocument(*samples::EveryKindCircuit());
  auto macro = samples::InverterMacro();
  const Bytes macroFile = WriteMacroFile(macro.get());
  const auto save = [](const CCircuitFileContents& contents, bool bMacro) {
    // The macro pointer can be null after damage, which WriteMacroFile accepts.
    return bMacro ? WriteMacroFile(contents.m_pMacroSymbol.get()) : WriteCircuitDocument(*contents.m_pCircuit);
  };
  for (const auto& [full, bMacro] : {std::pair{document, false}, std::pair{macroFile, true}}) {
    // Positions are gathered and reported once per file, since a single fault could otherwise fail
    // at hundreds of bytes.
    std::vector<size_t> notRoundTripped;
    size_t nRead = 0;
    for (size_t at = 0; at < full.size(); ++at) {
      // The cast makes 0xFF + 1 wrap to 0x00.
      for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, static_cast<uint8_t>(full[at] + 1)}) {
        Bytes damaged = full;
        damaged[at] = value;
        CCircuitFileContents contents;
        try {
          contents = ReadCircuitFile(damaged, bMacro);
        } catch (const CArchiveException&) {
          // Being refused is a good outcome. Any other exception type is not caught and fails the
          // test.
          continue;
        }
        // Counts every reading that did not throw, including those ended by a status, such as a
        // damaged signature; their empty circuits go through the same steps.
        ++nRead;
        // Running the circuit before saving puts damaged values and references to use. It may also
        // change values, so the later comparison is with the bytes saved afterwards and not with
        // the damaged input.
        for (int step = 0; step < 3; ++step) {
          contents.m_pCircuit->RunPulseTick();
          contents.m_pCircuit->RunLogicStep();
        }
        const Bytes saved = save(contents, bMacro);
        try {
          // The first save may differ from the damaged file, for instance where a link was left
          // out, but from then on reading and saving must change nothing.
          if (save(ReadCircuitFile(saved, bMacro), bMacro) != saved) notRoundTripped.push_back(at);
        } catch (const CArchiveException&) {
          notRoundTripped.push_back(at);
        }
      }
    }
    EXPECT_GT(nRead, 0u) << "some damage leaves a readable file";
    EXPECT_TRUE(notRoundTripped.empty()) << (bMacro ? "macro file" : "document") << ": " << notRoundTripped.size()
                                         << " saved circuits do not read back the same, first damaged at byte "
                                         << (notRoundTripped.empty() ? 0 : notRoundTripped.front());
  }
}

struct DamageCase {
  // Also becomes the test's name, so only letters, digits and underscores will do.
  const char* name;
  Bytes bytes;
  bool bMacroFile;
  CArchiveException::Cause cause;
};

// Keeps the whole byte vector out of the test output; the case with 5000 macros would flood it.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// n macros, each inside the circuit of the one before.
void NestedMacros(StreamBuilder& b, int n) {
  // Writes only a symbol list, count first. The link count that closes the circuit is left to the
  // caller: Macro adds it for inner circuits, and the tests add it for the outermost.
  if (n == 0) {
    b.I32(0);
    return;
  }
  b.I32(1);
  b.Macro([n](StreamBuilder& inner) { NestedMacros(inner, n - 1); });
}

// n macros inside one another, the stream cut right after the record tag of the innermost.
void NestedMacrosCutAtTheInnermostTag(StreamBuilder& b, int n) {
  // The outer n - 1 macros are opened and never closed, because the stream ends before their link
  // counts would come. With n = 1 only a count and a tag are written.
  for (int i = 1; i < n; ++i) {
    b.I32(1);
    b.Symbol("CMacroSymbol", KIND_MACRO);
    b.I32(0).I32(0).Text("M").Text("").Zeros(16);
    b.New("CDataModel");
  }
  b.I32(1);
  b.New("CMacroSymbol");
}

std::vector<DamageCase> DamageCases() {
  std::vector<DamageCase> cases;
  {
    StreamBuilder b;
    b.Header().I32(2);
    const uint16_t gate = b.Symbol("CSymbol_NOT", KIND_NOT);
    b.I32(0).I32(0);
    // The second entry refers back to the first gate. Accepting it would give one symbol two
    // places in a list that owns its symbols.
    b.Ref(gate).I32(0);
    cases.push_back({"SameSymbolTwiceInTheList", b.m_bytes, false, CArchiveException::badFormat});
  }
  {
    StreamBuilder b;
    b.Header().I32(2);
    b.Symbol("CSymbol_NOT", KIND_NOT);
    b.I32(1);
    const uint16_t contact = b.Contact(CONTACT_INPUT);
    b.I32(0);
    b.Symbol("CSymbol_NOT", KIND_NOT);
    // The second gate names the first gate's input as its own, which would give one contact two
    // owners.
    b.I32(1).Ref(contact).I32(0);
    b.I32(0);
    cases.push_back({"OneContactInsideTwoSymbols", b.m_bytes, false, CArchiveException::badFormat});
  }
  {
    // Macro 2 holds circuit 4, whose only symbol is a macro whose circuit is 4 again.
    StreamBuilder b;
    b.Header();
    b.Symbol("CMacroSymbol", KIND_MACRO);
    b.I32(0).I32(0).Text("M").Text("").Zeros(16);
    const uint16_t circuit = b.New("CDataModel");
    b.I32(1);
    b.Symbol("CMacroSymbol", KIND_MACRO);
    b.I32(0).I32(0).Text("M").Text("").Zeros(16);
    // Circuit 4 is still being read when it is named here. If accepted, it would hold itself, and
    // a walk down through the inner circuits would never end.
    b.Ref(circuit).I32(0).I32(0);
    b.I32(0).I32(0);
    cases.push_back({"CircuitContainingItselfThroughAMacro", b.m_bytes, true, CArchiveException::badFormat});
  }
  {
    StreamBuilder b;
    b.Header().I32(1).U16(0).I32(0);
    cases.push_back({"NullRecordInTheSymbolList", b.m_bytes, false, CArchiveException::badFormat});
  }
  {
    StreamBuilder b;
    b.Header().I32(1);
    b.Symbol("CSymbol_NOT", KIND_NOT);
    b.I32(0).I32(0).I32(1).U16(0).I32(0);
    cases.push_back({"NullRecordInTheLinkList", b.m_bytes, false, CArchiveException::badFormat});
  }
  {
    StreamBuilder b;
    b.Header().I32(1);
    // A registered class, but not a symbol, so the expected cause is badClass.
    b.Symbol("CLogicContact", KIND_NOT);
    cases.push_back({"ContactInTheSymbolList", b.m_bytes, false, CArchiveException::badClass});
  }
  {
    StreamBuilder b;
    b.Header();
    NestedMacros(b, 40);
    b.I32(0);
    cases.push_back({"MacrosNestedTooDeeply", b.m_bytes, false, CArchiveException::badFormat});
  }
  {
    StreamBuilder b;
    b.Header();
    // Together with MacrosNestedWithinTheLimitAreRead this pins the limit from both sides.
    NestedMacros(b, CMacroSymbol::kMaxMacroNesting + 1);
    b.I32(0);
    cases.push_back({"MacrosNestedOneLevelTooDeep", b.m_bytes, false, CArchiveException::badFormat});
  }
  {
    // The file's own macro counts: it may hold one level less than a circuit.
    StreamBuilder b;
    b.Header();
    // The outer macro is level one and the nested ones add kMaxMacroNesting, one more than
    // allowed.
    b.Macro([](StreamBuilder& inner) { NestedMacros(inner, CMacroSymbol::kMaxMacroNesting); });
    cases.push_back({"MacroFileNestedOneLevelTooDeep", b.m_bytes, true, CArchiveException::badFormat});
  }
  {
    // Refused at its tag, before any of its body is read; one level up the body is read
    // (and found cut short).
    StreamBuilder b;
    b.Header();
    NestedMacrosCutAtTheInnermostTag(b, CMacroSymbol::kMaxMacroNesting + 1);
    // The stream has no body after the last tag, so badFormat can come only from a depth check
    // made before reading on; a later check would meet endOfFile first.
    cases.push_back({"MacroTooDeepRefusedBeforeItsBody", b.m_bytes, false, CArchiveException::badFormat});
    StreamBuilder allowed;
    allowed.Header();
    // One macro fewer passes the depth check, and the missing body is then what stops the reader.
    NestedMacrosCutAtTheInnermostTag(allowed, CMacroSymbol::kMaxMacroNesting);
    cases.push_back({"MacroAtTheLimitCutAtItsTag", allowed.m_bytes, false, CArchiveException::endOfFile});
  }
  {
    StreamBuilder b;
    b.Header();
    // The depth has to be checked on the way down. A check made after the inner circuits were read
    // would come too late for the stack.
    NestedMacros(b, 5000);
    b.I32(0);
    cases.push_back({"MacrosNestedDeeperThanAStackCouldTake", b.m_bytes, false, CArchiveException::badFormat});
  }
  {
    StreamBuilder b;
    b.Header().I32(1);
    b.Symbol("CSymbol_NOT", KIND_NOT);
    b.I32(0).I32(0).I32(1);
    // Names class 9, while this stream has defined only class 1, the NOT gate.
    b.U16(0x8009);
    cases.push_back({"ClassIndexNotYetRead", b.m_bytes, false, CArchiveException::badIndex});
  }
  {
    StreamBuilder b;
    b.Header().I32(1);
    // The same record New would write, except for schema 1 in place of 0.
    b.U16(0xFFFF).U16(1).U16(11);
    b.m_bytes.insert(b.m_bytes.end(), {'C', 'S', 'y', 'm', 'b', 'o', 'l', '_', 'N', 'O', 'T'});
    cases.push_back({"SchemaOne", b.m_bytes, false, CArchiveException::badSchema});
  }
  return cases;
}

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, IsRefusedWithItsCause) {
  const DamageCase& c = GetParam();
  EXPECT_EQ(ReadFailure(c.bytes, c.bMacroFile), c.cause);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CircuitFile, MacrosNestedWithinTheLimitAreRead) {
  StreamBuilder b;
  b.Header();
  NestedMacros(b, CMacroSymbol::kMaxMacroNesting);
  b.I32(0);
  CCircuitFileContents contents = ReadCircuitFile(b.m_bytes, false);
  const CDataModel* pCircuit = contents.m_pCircuit.get();
  int depth = 0;
  while (!pCircuit->GetSymbols().empty()) {
    // Casting to a reference throws if the symbol is not a macro, so a wrong class fails the test
    // instead of leading to a null pointer.
    pCircuit = dynamic_cast<CMacroSymbol&>(*pCircuit->GetSymbols()[0]).m_pInnerModel.get();
    ++depth;
  }
  EXPECT_EQ(depth, CMacroSymbol::kMaxMacroNesting);

  StreamBuilder macroFile;
  macroFile.Header();
  // The file's own macro uses up one level, hence the limit less one inside it.
  macroFile.Macro([](StreamBuilder& inner) { NestedMacros(inner, CMacroSymbol::kMaxMacroNesting - 1); });
  CCircuitFileContents macro = ReadCircuitFile(macroFile.m_bytes, true);
  ASSERT_NE(macro.m_pMacroSymbol, nullptr);
  EXPECT_EQ(MacroNestingDepth(*macro.m_pMacroSymbol), CMacroSymbol::kMaxMacroNesting);
}

// A link whose end is not a contact of the circuit's symbols (written in full inside the
// link, or belonging to another circuit) would outlive that contact: it is left out.
TEST(CircuitFile, LinkToAContactNoSymbolOfTheCircuitHoldsIsLeftOut) {
  StreamBuilder b;
  b.Header().I32(1);
  b.Symbol("CSymbol_NOT", KIND_NOT);
  b.I32(1);
  const uint16_t input = b.Contact(CONTACT_INPUT);
  b.I32(1);
  const uint16_t output = b.Contact(CONTACT_OUTPUT);
  // The file announces two links although only one will be kept.
  b.I32(2);
  b.New("CLogicLink");
  // Written in full where a reference would normally stand, so the link is the only record that
  // mentions this contact.
  b.Contact(CONTACT_OUTPUT);  // a contact of no symbol
  b.Ref(input);
  b.New("CLogicLink");
  b.Ref(output).Ref(input);
  CCircuitFileContents contents = ReadCircuitFile(b.m_bytes, false);
  // A stray link is dropped without an error and the rest of the circuit is kept.
  ASSERT_EQ(contents.m_pCircuit->GetLinks().size(), 1u);
  // The one left is the second link, which runs between the gate's own contacts.
  EXPECT_EQ(contents.m_pCircuit->GetLinks()[0]->m_pSource, contents.m_pCircuit->GetSymbols()[0]->Outputs()[0].get());
}

TEST(CircuitFile, ClassRegistryKnowsTheSeventeenStorableClasses) {
  const CClassRegistry& registry = KestruneClasses();
  // Each call must give the same registry object.
  EXPECT_EQ(&registry, &KestruneClasses());
  EXPECT_EQ(registry.Count(), 17u);
  for (const char* name : {"CSymbol_NOT", "CSymbol_AND", "CSymbol_XOR", "CSymbol_OR", "CSymbol_NAND", "CSymbol_NOR",
                           "CSymbol_DATA", "CSymbol_PULSE", "CSymbolENCODER4", "CSymbolDECODER4", "CSymbolENCODER8",
                           "CMacroSymbol", "CSymbol_CNCT", "CLogicText", "CLogicContact", "CLogicLink", "CDataModel"}) {
    const CRuntimeClass* pClass = registry.Find(name);
    ASSERT_NE(pClass, nullptr) << name;
    // Matches the schema 0 that every class record carries; a file with another number is refused
    // with badSchema.
    EXPECT_EQ(pClass->m_wSchema, 0) << name;
    // CreateObject returns a raw pointer that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    // The new object must report the very descriptor it was found under, or it would be saved
    // under another class name than it was read from.
    EXPECT_EQ(pObject->GetRuntimeClass(), pClass) << name;
  }
}

}  // namespace
