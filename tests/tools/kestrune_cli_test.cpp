// kestrune-cli on files the tests write: the JSON of dump, the clock of simulate, the
// errors and exit statuses, and the program itself once end to end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "tests/case_name.h"
#include "tests/document/circuit_samples.h"
#include "tests/fakes/vcd_reader.h"
#include "tools/kestrune_cli/circuit_json.h"
#include "tools/kestrune_cli/cli.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Bytes = std::vector<uint8_t>;

// Runs the command line against circuit and macro files built in memory, then checks what it
// prints, saves and returns. Each test gets its own directory from SetUp, puts a document there
// with WriteFile, and passes arguments to Run, which calls RunKestruneCli in the test's own
// process and keeps status, output and error text in the fixture. Output then parses the kept text
// as JSON, so it speaks only of the latest Run. Saved circuits and VCD dumps are checked by
// reading them back from the directory. The last tests start the built program through a shell,
// where the exit status and the language environment are real.
class KestruneCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The directory carries both suite and test name, so tests running in parallel processes don't
    // delete each other's files. For a parameterised test these names contain slashes, for
    // instance Files/CliFailureTest, and the result is a nested path.
    m_dir =
        fs::path(::testing::TempDir()) / ("kestrune_cli_" + std::string(info->test_suite_name()) + "_" + info->name());
    // An aborted run never reaches TearDown, so leftovers are removed first. Making the directory
    // needs create_directories because of the nested names.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // Writes the bytes unchanged, in binary mode, and returns the full path to hand to the command.
  // The stream closes on return, so the file is complete before a command opens it.
  std::string WriteFile(const std::string& name, const Bytes& bytes) {
    const std::string path = (m_dir / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A file that can't be opened gives an empty vector, not an error, so a caller notices it only
  // through its own checks on the content.
  Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Every call replaces m_out, m_err and m_nStatus. Look at the results of one command before
  // running the next.
  int Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    m_nStatus = RunKestruneCli(args, out, err);
    m_out = out.str();
    m_err = err.str();
    return m_nStatus;
  }
  // Parses afresh on each call and throws when m_out isn't JSON, which is why the tests assert
  // CLI_OK before calling it.
  Json Output() const { return Json::parse(m_out); }

  fs::path m_dir;
  // -1 marks that no command has run yet.
  int m_nStatus = -1;
  std::string m_out, m_err;
};

// ---------------------------------------------------------------------------
// dump

TEST_F(KestruneCliTest, DumpOfACircuitDocumentGivesEveryStoredField) {
  // The indices used below are positions in this sample circuit, so a symbol inserted in the
  // middle of it shifts the checks that follow.
  const std::string path = WriteFile("all.ktc", WriteCircuitDocument(*samples::EveryKindCircuit()));
  ASSERT_EQ(Run({"dump", path}), CLI_OK) << m_err;
  EXPECT_TRUE(m_err.empty());
  const Json j = Output();
  EXPECT_EQ(j["file"], "ktc");
  EXPECT_EQ(j["version"], Json::array({2, 1}));
  ASSERT_EQ(j["symbols"].size(), 14u);

  const Json& data = j["symbols"][0];
  // Json is the ordered variant of the library's type, which keeps members as they were inserted.
  // Comparing the list of keys therefore also fixes their order in the dump, not just their
  // presence.
  std::vector<std::string> keys;
  for (const auto& item : data.items()) keys.push_back(item.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"class", "m_nKind", "m_ptPos", "m_rcBounds", "m_inputs", "m_outputs", "m_nBit"}));
  EXPECT_EQ(data["class"], "CSymbol_DATA");
  EXPECT_EQ(data["m_nKind"], KIND_DATA);
  EXPECT_EQ(data["m_nBit"], 1);
  EXPECT_EQ(data["m_ptPos"], Json::array({91, 76}));
  const Json& output = data["m_outputs"][0];
  EXPECT_EQ(output["m_nType"], CONTACT_OUTPUT);
  EXPECT_EQ(output["m_nValue"], 1);
  EXPECT_EQ(output["m_nLinks"], 1);
  EXPECT_EQ(output["m_rcDot"].size(), 4u);

  EXPECT_EQ(j["symbols"][7]["m_nState"], 1);
  EXPECT_EQ(j["symbols"][7]["m_nInterval"], 7);
  EXPECT_EQ(j["symbols"][8]["m_nNumber"], 5);
  EXPECT_EQ(j["symbols"][9]["m_nNumber"], 9);
  EXPECT_EQ(j["symbols"][10]["class"], "CSymbolENCODER8");
  EXPECT_TRUE(j["symbols"][10].contains("m_nNumber"));
  EXPECT_EQ(j["symbols"][11]["m_ptSaved"], Json::array({3, 4}));

  const Json& text = j["symbols"][12];
  EXPECT_EQ(text["class"], "CLogicText");
  // The library holds strings as UTF-8, so this passes only if the accented letters and the euro
  // sign were converted to it and the CR LF inside the text survived.
  EXPECT_EQ(text["m_strText"], "Señal €\r\nsegunda línea");
  EXPECT_EQ(text["m_nWeight"], 700);
  EXPECT_EQ(text["m_crText"], RGB(1, 2, 3));
  EXPECT_EQ(text["m_rcText"], Json::array({100, 100, 180, 140}));
  // Only the presence of these fields is checked, not their values. The name is streamed so that a
  // failure tells which one is absent.
  for (const char* field : {"m_strFaceName", "m_nPointSize", "m_nWidth", "m_nAngle", "m_bTransparent", "m_bUnderline",
                            "m_bStrikeOut", "m_bItalic", "m_crBack", "m_nAlign", "m_bFrame", "m_crFrame"})
    EXPECT_TRUE(text.contains(field)) << field;

  const Json& macro = j["symbols"][13];
  EXPECT_EQ(macro["class"], "CMacroSymbol");
  EXPECT_EQ(macro["m_strName"], "INV");
  EXPECT_EQ(macro["m_strDescription"], "inversor de señal");
  EXPECT_EQ(macro["m_rcFrame"], Json::array({30, 25, 396, 127}));
  // Links inside a macro count symbols within the inner circuit, from 0 again, not within the
  // document.
  EXPECT_EQ(macro["inner"]["symbols"].size(), 3u);
  EXPECT_EQ(macro["inner"]["links"][0]["source"], Json::array({0, "out", 0}));
  // An end reads [symbol, side, contact], and "outer" in place of the symbol number means the
  // macro's own contact. Here the macro's input 0 feeds input 0 of inner symbol 0, and output 0 of
  // inner symbol 2 feeds the macro's output 0.
  EXPECT_EQ(macro["interface"], Json::parse(R"([{"source": ["outer", "in", 0], "target": [0, "in", 0]},
                                                {"source": [2, "out", 0], "target": ["outer", "out", 0]}])"));

  // The NOT gate's output feeds both inputs of the AND gate.
  const Json& links = j["links"];
  ASSERT_EQ(links.size(), 5u);
  EXPECT_EQ(links[0], Json::parse(R"({"source": [0, "out", 0], "target": [1, "in", 0]})"));
  EXPECT_EQ(links[1]["source"], Json::array({1, "out", 0}));
  EXPECT_EQ(links[2]["source"], Json::array({1, "out", 0}));
  EXPECT_EQ(links[2]["target"], Json::array({2, "in", 1}));
  EXPECT_EQ(links[3]["target"], Json::array({13, "in", 0}));
}

TEST_F(KestruneCliTest, DumpOfAMacroFileShowsTheMacroAndItsInnerCircuit) {
  auto macro = samples::InverterMacro("SUMA");
  const std::string path = WriteFile("suma.mtc", WriteMacroFile(macro.get()));
  ASSERT_EQ(Run({"dump", path}), CLI_OK) << m_err;
  const Json j = Output();
  EXPECT_EQ(j["file"], "mtc");
  EXPECT_EQ(j["macro"]["class"], "CMacroSymbol");
  EXPECT_EQ(j["macro"]["m_strName"], "SUMA");
  // For a macro file the top-level symbols and links repeat the inner circuit, so a reader of the
  // JSON finds a circuit in the same place for both kinds of file.
  EXPECT_EQ(j["symbols"], j["macro"]["inner"]["symbols"]);
  EXPECT_EQ(j["links"], j["macro"]["inner"]["links"]);

  // Only a name ending in exactly ".mtc" is a macro file: the same bytes as X.MTC are
  // read as a circuit document, and that body is damaged.
  const std::string upper = WriteFile("SUMA.MTC", WriteMacroFile(macro.get()));
  EXPECT_EQ(Run({"dump", upper}), CLI_ARCHIVE_ERROR);
}

// The circuit's signals: every source and display by its default name, and the probes and
// names the file keeps, with their symbols and outputs; a plain circuit lists its defaults.
TEST_F(KestruneCliTest, DumpListsTheCircuitsSignalsWithTheirNamesSymbolsAndOutputs) {
  CDataModel circuit;
  // The order of placing gives the symbol numbers expected below: DATA is 0, NOT is 1 and ENCODER4
  // is 2.
  auto* pData = samples::Place<CSymbol_DATA>(circuit, 91, 76);
  auto* pNot = samples::Place<CSymbol_NOT>(circuit, 213, 76);
  samples::Place<CSymbolENCODER4>(circuit, 335, 76);
  samples::Connect(circuit, pData->Outputs()[0].get(), pNot->Inputs()[0].get());
  ASSERT_EQ(Run({"dump", WriteFile("plain.ktc", WriteCircuitDocument(circuit))}), CLI_OK) << m_err;
  // The NOT is missing because it has neither a probe nor a name. The encoder's signal belongs to
  // the whole symbol, not to one output, hence output -1.
  EXPECT_EQ(Output()["signals"], Json::parse(R"([
    {"name": "D1", "named": false, "symbol": 0, "output": 0, "probe": false, "hidden": false},
    {"name": "E4-1", "named": false, "symbol": 2, "output": -1, "probe": false, "hidden": false}])"));

  CSignalMark probe;
  probe.m_bProbe = true;
  probe.m_strName = "salida";
  // The marks go by output, so the single mark in the list is the one for output 0.
  pNot->SetSignalMarks({probe});
  CSignalMark hidden;
  hidden.m_bHidden = true;
  pData->SetSignalMarks({hidden});
  ASSERT_EQ(Run({"dump", WriteFile("probed.ktc", WriteCircuitDocument(circuit))}), CLI_OK) << m_err;
  // A hidden signal stays in the list with its flag set, and hiding it doesn't count as naming it.
  // The probe comes after the default signals even though its symbol number, 1, is lower than the
  // encoder's.
  EXPECT_EQ(Output()["signals"], Json::parse(R"([
    {"name": "D1", "named": false, "symbol": 0, "output": 0, "probe": false, "hidden": true},
    {"name": "E4-1", "named": false, "symbol": 2, "output": -1, "probe": false, "hidden": false},
    {"name": "salida", "named": true, "symbol": 1, "output": 0, "probe": true, "hidden": false}])"));
}

TEST_F(KestruneCliTest, LinkEndOutsideTheCircuitIsNull) {
  CDataModel circuit;
  auto* pNot = samples::Place<CSymbol_NOT>(circuit, 91, 76);
  // A contact that belongs to no symbol has no index to print.
  CLogicContact stray;
  CLogicLink* pLink = circuit.AddLink(pNot->Outputs()[0].get(), &stray);
  const Json j = CircuitToJson(circuit);
  EXPECT_EQ(j["links"][0]["source"], Json::array({0, "out", 0}));
  EXPECT_TRUE(j["links"][0]["target"].is_null());
  // Locals are destroyed in reverse order, so stray goes before circuit. Without this the circuit
  // would still hold a link to a dead contact when its own destructor runs.
  circuit.RemoveLink(pLink);
}

struct FailureCase {
  const char* name;
  Bytes bytes;
  int nStatus;
  // Searched for as a part of the error text, so the command may print more around it.
  const char* pszMessage;
};

// Most cases take a valid document and spoil one spot, so that the reader gets past everything
// before it and fails for the reason under test.
std::vector<FailureCase> FailureCases() {
  Bytes wrongSignature = WriteCircuitDocument(*samples::NotGateCircuit());
  // Changes the last of the four signature bytes. The first three still match, so the refusal
  // shows that the whole signature is compared.
  wrongSignature[3] = 0x01;
  Bytes newer = WriteCircuitDocument(*samples::NotGateCircuit());
  newer[8] = 2;  // version 2.2
  Bytes truncated = WriteCircuitDocument(*samples::NotGateCircuit());
  // The head of the file stays whole; reading fails only when the body runs out.
  truncated.resize(truncated.size() - 5);
  Bytes unknownClass = WriteCircuitDocument(*samples::NotGateCircuit());
  // In the layout spelled out for ownedTwice below, the 11 letters of the class name begin at byte
  // 22, so byte 32 is the final T. The length stays right and only the name is unknown.
  unknownClass[32] = 'X';  // "CSymbol_NOX"
  // Two symbols, the second a reference to the first: one symbol owned twice.
  Bytes ownedTwice = {0xA5, 0xF1, 0x07, 0x00, 2, 0,   0,   0,   1,   0,   0,   0,   2,   0,   0,   0,  0xFF,
                      0xFF, 0,    0,    11,   0, 'C', 'S', 'y', 'm', 'b', 'o', 'l', '_', 'N', 'O', 'T'};
  ownedTwice.insert(ownedTwice.end(), {1, 0, 0, 0});
  ownedTwice.insert(ownedTwice.end(), 24 + 8, 0);
  ownedTwice.insert(ownedTwice.end(), {2, 0, 0, 0, 0, 0});
  return {
      {"WrongSignature", wrongSignature, CLI_FILE_REFUSED, "File not recognised"},
      {"NewerVersion", newer, CLI_FILE_REFUSED, "This program, V2.1, cannot read this document. Update your version"},
      {"Truncated", truncated, CLI_ARCHIVE_ERROR, "end of file"},
      {"UnknownClass", unknownClass, CLI_ARCHIVE_ERROR, "bad class"},
      {"SymbolOwnedTwice", ownedTwice, CLI_ARCHIVE_ERROR, "bad format"},
  };
}

// googletest finds this by the argument's type, so it has to stay in the same namespace as
// FailureCase. Without it a failure would print the raw contents of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from KestruneCliTest.
class CliFailureTest : public KestruneCliTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CliFailureTest, BothCommandsReportOnStandardErrorWithTheirStatus) {
  const FailureCase& c = GetParam();
  const std::string path = WriteFile("damaged.ktc", c.bytes);
  // The arguments of simulate are valid, so its failure can come only from the file and must match
  // that of dump.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", path}, std::vector<std::string>{"simulate", path, "--steps", "3"}}) {
    EXPECT_EQ(Run(args), c.nStatus) << args[0];
    // Nothing may reach standard output on failure, not even the start of a JSON text.
    EXPECT_TRUE(m_out.empty()) << m_out;
    EXPECT_NE(m_err.find(c.pszMessage), std::string::npos) << m_err;
  }
}

// The case name becomes part of the test name, where googletest accepts only letters, digits and
// underscores, and no duplicates.
INSTANTIATE_TEST_SUITE_P(Files, CliFailureTest, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KestruneCliTest, EmptyFilePrintsAnEmptyCircuitAndMissingFileIsAnError) {
  // Zero bytes count as an empty circuit, not as a truncated document, unlike the shortened file
  // in FailureCases.
  const std::string path = WriteFile("empty.ktc", {});
  ASSERT_EQ(Run({"dump", path}), CLI_OK);
  const Json j = Output();
  EXPECT_TRUE(j["symbols"].empty());
  EXPECT_TRUE(j["links"].empty());
  EXPECT_TRUE(m_err.empty());

  EXPECT_EQ(Run({"dump", (m_dir / "missing.ktc").string()}), CLI_ARCHIVE_ERROR);
  EXPECT_FALSE(m_err.empty());
}

// ---------------------------------------------------------------------------
// simulate

// A pulse generator of interval 4 feeding a contactor.
std::unique_ptr<CDataModel> ClockCircuit() {
  // The generator is placed first and so is symbol 0, the contactor symbol 1; the tests look them
  // up by these numbers.
  auto circuit = std::make_unique<CDataModel>();
  auto* pPulse = samples::Place<CSymbol_PULSE>(*circuit, 91, 76);
  pPulse->m_nInterval = 4;
  auto* pCnct = samples::Place<CSymbol_CNCT>(*circuit, 213, 76);
  samples::Connect(*circuit, pPulse->Outputs()[0].get(), pCnct->Inputs()[0].get());
  return circuit;
}

struct ClockCase {
  // Kept as text because it goes into the argument list as it stands.
  const char* steps;
  const char* delay;  // null: the default
  int nState;         // the pulse level after the run, and what reached the contactor
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << "--steps " << c.steps;
  if (c.delay != nullptr) *os << " --delay " << c.delay;
}

class SimulateClockTest : public KestruneCliTest, public ::testing::WithParamInterface<ClockCase> {};

// Each tick runs Tick first, then the step when the tick count is a multiple of the delay.
TEST_P(SimulateClockTest, TicksThenStepsEveryDelay) {
  const ClockCase& c = GetParam();
  const std::string path = WriteFile("clock.ktc", WriteCircuitDocument(*ClockCircuit()));
  std::vector<std::string> args = {"simulate", path, "--steps", c.steps};
  // A leading "=" picks the joined form: "=3" gives the one argument --delay=3, while "3" gives
  // --delay and 3 as two arguments.
  if (c.delay && c.delay[0] == '=')
    args.push_back(std::string("--delay") + c.delay);
  else if (c.delay)
    args.insert(args.end(), {"--delay", c.delay});
  ASSERT_EQ(Run(args), CLI_OK) << m_err;
  const Json j = Output();
  // The generator's state, its output and the contactor's input must agree, which shows that the
  // step carried the new level along the link within the same tick.
  EXPECT_EQ(j["symbols"][0]["m_nState"], c.nState);
  EXPECT_EQ(j["symbols"][0]["m_outputs"][0]["m_nValue"], c.nState);
  EXPECT_EQ(j["symbols"][1]["m_inputs"][0]["m_nValue"], c.nState);
}

// The run lasts steps times delay ticks, and the generator flips at ticks 4, 8 and so on. With
// delay 3, one step is 3 ticks and no flip gives 0, two steps are 6 ticks and one flip gives 1,
// three steps are 9 ticks and two flips give 0. The default delay behaves as 1.
INSTANTIATE_TEST_SUITE_P(Clock, SimulateClockTest,
                         ::testing::Values(ClockCase{"0", nullptr, 0}, ClockCase{"3", nullptr, 0},
                                           ClockCase{"4", nullptr, 1},  // the flip at tick 4 precedes step 4
                                           ClockCase{"1", "3", 0}, ClockCase{"2", "3", 1},
                                           ClockCase{"3", "3", 0},  // flipped back at tick 8
                                           ClockCase{"2", "=3", 1}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) {
                           // Names must be unique, and the cases "3" and "=3" with two steps
                           // differ only in the sign, so CaseName has to give different text for
                           // them.
                           std::string name = "Steps" + CaseName(info.param.steps);
                           if (info.param.delay != nullptr) name += "Delay" + CaseName(info.param.delay);
                           return name;
                         });

TEST_F(KestruneCliTest, SimulateSavesAsTheProgramSavesAndPrintsNothing) {
  const std::string path = WriteFile("clock.ktc", WriteCircuitDocument(*ClockCircuit()));
  const std::string saved = (m_dir / "after.ktc").string();
  // Four ticks bring the first flip, so the saved file differs from the one read: the contactor's
  // input is 1 afterwards.
  ASSERT_EQ(Run({"simulate", path, "--steps", "4", "--save", saved}), CLI_OK) << m_err;
  EXPECT_TRUE(m_out.empty());
  ASSERT_EQ(Run({"dump", saved}), CLI_OK);
  EXPECT_EQ(Output()["symbols"][1]["m_inputs"][0]["m_nValue"], 1);

  // A macro file stays a macro file.
  auto macro = samples::InverterMacro();
  const std::string macroPath = WriteFile("inv.mtc", WriteMacroFile(macro.get()));
  const std::string savedMacro = (m_dir / "inv2.mtc").string();
  ASSERT_EQ(Run({"simulate", macroPath, "--steps", "2", "--save", savedMacro}), CLI_OK) << m_err;
  // The second argument asks for the bytes to be read as a macro file; a plain circuit in them
  // would leave no macro symbol to check.
  CCircuitFileContents contents = ReadCircuitFile(ReadFile(savedMacro), true);
  ASSERT_NE(contents.m_pMacroSymbol, nullptr);
  EXPECT_EQ(contents.m_pMacroSymbol->m_strName, "INV");

  // A target that cannot be written is an error, not silence.
  EXPECT_EQ(Run({"simulate", path, "--steps", "1", "--save", (m_dir / "no" / "such" / "dir.ktc").string()}),
            CLI_ARCHIVE_ERROR);
}

// A pulse generator of interval 3 into a NOT, a decoder set to 5 into a 4-bit encoder.
std::unique_ptr<CDataModel> WaveformCircuit() {
  // Placing order again gives the numbers, and these also appear in the wire names of the dump:
  // PULSE is 0, NOT 1, the decoder 2 and the encoder 3.
  auto circuit = std::make_unique<CDataModel>();
  auto* pPulse = samples::Place<CSymbol_PULSE>(*circuit, 91, 76);
  pPulse->m_nInterval = 3;
  auto* pNot = samples::Place<CSymbol_NOT>(*circuit, 213, 76);
  samples::Connect(*circuit, pPulse->Outputs()[0].get(), pNot->Inputs()[0].get());
  auto* pDecoder = samples::Place<CSymbolDECODER4>(*circuit, 91, 178);
  pDecoder->m_nNumber = 5;
  auto* pEncoder = samples::Place<CSymbolENCODER4>(*circuit, 213, 178);
  // Bit b of the decoder goes to input b of the encoder, so the encoder should show the same
  // number. For 5, binary 0101, outputs 0 and 2 are high.
  for (size_t b = 0; b < 4; ++b) samples::Connect(*circuit, pDecoder->Outputs()[b].get(), pEncoder->Inputs()[b].get());
  return circuit;
}

TEST_F(KestruneCliTest, SimulateWritesEveryOutputAsAWireOfADumpWithTheDefaultRowsAsAliases) {
  const std::string path = WriteFile("wave.ktc", WriteCircuitDocument(*WaveformCircuit()));
  const std::string vcdPath = (m_dir / "wave.vcd").string();
  // Eight steps at every second tick make 16 ticks, with a sample at ticks 2, 4, up to 16.
  ASSERT_EQ(Run({"simulate", path, "--steps", "8", "--delay", "2", "--vcd", vcdPath}), CLI_OK) << m_err;
  EXPECT_TRUE(m_out.empty());
  const Bytes bytes = ReadFile(vcdPath);
  std::string strError;
  const std::optional<CVcdFile> vcd = ReadVcd(std::string(bytes.begin(), bytes.end()), &strError);
  ASSERT_TRUE(vcd) << strError;
  EXPECT_EQ(vcd->strTimescale, "100 ms");
  // The scope takes its name from the circuit file without the extension.
  EXPECT_EQ(vcd->scopes, (std::vector<std::string>{"wave"}));
  EXPECT_EQ(vcd->times.front(), 2) << "the first step comes at the second tick";

  std::vector<std::string> names;
  for (const auto& [name, code] : vcd->codeOfName) names.push_back(name);
  // The encoder has no wire of its own for an output and appears only as E4-1, whereas the decoder
  // has four wires besides DEC1.
  EXPECT_EQ(names, (std::vector<std::string>{"DEC1", "DECODER4_2_out0", "DECODER4_2_out1", "DECODER4_2_out2",
                                             "DECODER4_2_out3", "E4-1", "NOT_1_out0", "P1", "PULSE_0_out0"}));
  // Two names with one identifier code are the same VCD variable, so P1 adds a name but no value
  // changes of its own.
  EXPECT_EQ(vcd->codeOfName.at("P1"), vcd->codeOfName.at("PULSE_0_out0"));
  EXPECT_EQ(vcd->Signal("DEC1")->nWidth, 4);

  // Ticks 1..16, a step at every second one: the generator flips at ticks 3, 6, 9, 12, 15.
  const int pulse[] = {0, 1, 0, 0, 1, 0, 0, 1};  // after ticks 2, 4, ..., 16
  // Traced: at tick 4 the flip of tick 3 shows as 1, at tick 6 the second flip has just brought it
  // back to 0, at tick 8 nothing has changed, and at tick 10 the flip of tick 9 gives 1.
  for (int s = 0; s < 8; ++s) {
    const int64_t t = 2 * (s + 1);
    EXPECT_EQ(vcd->Signal("PULSE_0_out0")->ValueAt(t), pulse[s]) << "tick " << t;
    // The NOT lags the generator by one step, since it works on the input left by the step before.
    // At tick 4 the generator is already 1 but the NOT still gives 1, from the 0 of tick 2; at
    // tick 6 it gives 0.
    EXPECT_EQ(vcd->Signal("NOT_1_out0")->ValueAt(t), s == 0 ? 1 : 1 - pulse[s - 1]) << "tick " << t;
    EXPECT_EQ(vcd->Signal("DEC1")->ValueAt(t), 5);
    EXPECT_EQ(vcd->Signal("E4-1")->ValueAt(t), 5);
    EXPECT_EQ(vcd->Signal("DECODER4_2_out1")->ValueAt(t), 0);
    EXPECT_EQ(vcd->Signal("DECODER4_2_out2")->ValueAt(t), 1);
  }

  EXPECT_EQ(Run({"simulate", path, "--steps", "1", "--vcd", (m_dir / "no" / "such" / "w.vcd").string()}),
            CLI_ARCHIVE_ERROR);
  // The failed write must not have created the directories on the way either.
  EXPECT_FALSE(fs::exists(m_dir / "no"));
}

// ---------------------------------------------------------------------------
// Arguments

TEST_F(KestruneCliTest, WrongArgumentsGiveUsageAndStatus64) {
  // The file is valid, so each failure below is due to the arguments alone.
  const std::string path = WriteFile("clock.ktc", WriteCircuitDocument(*ClockCircuit()));
  // Besides missing and unknown words, these cover an option of the other command, a repeated
  // option and one without its value. A delay of 0 is refused because a step falls on multiples of
  // the delay.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"dump"},
      {"dump", path, path},
      {"dump", path, "--steps", "1"},
      {"simulate", path},
      {"simulate", "--steps", "2"},
      {"simulate", path, "--steps", "x"},
      {"simulate", path, "--steps", "-1"},
      {"simulate", path, "--steps", "2", "--delay", "0"},
      {"simulate", path, "--steps", "2", "--steps", "3"},
      {"simulate", path, "--steps"},
      {"simulate", path, "--steps", "2", "--fast", "1"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), CLI_USAGE) << ::testing::PrintToString(args);
    EXPECT_NE(m_err.find("Usage"), std::string::npos) << ::testing::PrintToString(args);
    EXPECT_TRUE(m_out.empty());
  }
}

// Help that was asked for goes to standard output with CLI_OK, in contrast to the usage text after
// a wrong argument, which goes to the error stream.
TEST_F(KestruneCliTest, HelpForTheProgramAndEachCommand) {
  ASSERT_EQ(Run({"--help"}), CLI_OK);
  EXPECT_NE(m_out.find("dump"), std::string::npos);
  EXPECT_NE(m_out.find("simulate"), std::string::npos);
  ASSERT_EQ(Run({"dump", "--help"}), CLI_OK);
  EXPECT_NE(m_out.find("Usage: kestrune-cli dump FILE"), std::string::npos);
  ASSERT_EQ(Run({"simulate", "--help"}), CLI_OK);
  EXPECT_NE(m_out.find("--steps N"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The program itself

// environment: variables set for the program alone ("LANG=es_ES.UTF-8 ").
int RunProgram(const std::string& arguments, const std::string& outputPath, const std::string& environment = "") {
  // The redirection of standard error comes after that of standard output, so both end up in
  // outputPath. The environment text is put straight before the program's path and therefore has
  // to end in a space.
  const std::string command =
      environment + std::string(KESTRUNE_BINARY_DIR) + "/tools/kestrune-cli " + arguments + " >" + outputPath + " 2>&1";
  const int status = std::system(command.c_str());
  // The exit status is defined only for a program that ended by itself. After a signal the result
  // is -1, which no real status equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(KestruneCliTest, ProgramExitsWithTheStatusesAndPrintsTheJson) {
  const std::string path = WriteFile("clock.ktc", WriteCircuitDocument(*ClockCircuit()));
  const std::string output = (m_dir / "out.txt").string();
  ASSERT_EQ(RunProgram("dump '" + path + "'", output), 0);
  const Bytes text = ReadFile(output);
  EXPECT_EQ(Json::parse(text.begin(), text.end())["symbols"][0]["class"], "CSymbol_PULSE");
  // The statuses are written as numbers here, so changing the value of a CLI_ constant fails this
  // test even though the tests in the same process would still pass.
  EXPECT_EQ(RunProgram("frobnicate '" + path + "'", output), 64);
  Bytes bad = WriteCircuitDocument(*ClockCircuit());
  // 30 bytes keep the signature and version but break off in the body, so the status is that of a
  // damaged file and not of a refused one.
  bad.resize(30);
  EXPECT_EQ(RunProgram("dump '" + WriteFile("bad.ktc", bad) + "'", output), 2);
}

// The editor would speak Spanish on this system; the command line still speaks English.
TEST_F(KestruneCliTest, ProgramSpeaksEnglishOnASpanishSystem) {
  Bytes notOurs = WriteCircuitDocument(*ClockCircuit());
  // Spoiling the first signature byte leads to a refusal with a fixed message, a short text whose
  // language is easy to compare.
  notOurs[0] = 0;
  const std::string output = (m_dir / "out.txt").string();
  EXPECT_EQ(RunProgram("dump '" + WriteFile("ajeno.ktc", notOurs) + "'", output,
                       "LANGUAGE=es LC_ALL=es_ES.UTF-8 LC_MESSAGES=es_ES.UTF-8 LANG=es_ES.UTF-8 "),
            CLI_FILE_REFUSED);
  const Bytes text = ReadFile(output);
  // The file holds both streams, so equality also shows that nothing else was printed, such as a
  // warning about the locale.
  EXPECT_EQ(std::string(text.begin(), text.end()), "File not recognised\n");
}

}  // namespace
