/*
 * Runs a circuit for a given number of logic steps and delivers the result as JSON, a saved file
 * or a waveform dump. RunSimulate checks the options, loads the file, applies --set, and then runs
 * a CSimulationClock with a listener that feeds the recorder. The recorder's rows are added before
 * the run, so that they are there from the first step on. The items of --set can be judged only
 * after loading, because their names come from the circuit. --vcd and --save may be combined, and
 * either one suppresses the JSON.
 */
#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <ostream>

#include "document/test_vector_machine.h"
#include "document/test_vector_signals.h"
#include "model/simulation_clock.h"
#include "model/timing_recorder.h"

#include "symbols/macro_symbol.h"
#include "tools/kestrune_cli/circuit_json.h"
#include "tools/kestrune_cli/circuit_waveforms.h"
#include "tools/kestrune_cli/cli_commands.h"
#include "tools/kestrune_cli/cli_files.h"

namespace {

constexpr const char* kSimulateHelp =
    "Usage: kestrune-cli simulate FILE --steps N [--set NAME=V,...] [--delay D] [--save OUT]\n"
    "                             [--vcd OUT.vcd]\n"
    "\n"
    "Runs the circuit of FILE as the editor does with the simulator on and the selection\n"
    "tool active: time advances in 100 ms ticks; at every tick every symbol's Tick runs\n"
    "(pulse generators count), then, when the tick count is a multiple of D (default 1),\n"
    "one logic step runs. It stops after N logic steps and prints the same JSON as dump;\n"
    "with --save it writes the circuit to OUT as the editor saves it (a macro file read\n"
    "from FILE is written back as a macro file) and prints nothing. With --vcd it writes\n"
    "every logic step of the run as a Value Change Dump (time unit 100 ms, each step at\n"
    "its tick): every symbol's outputs as wires named by kind, place in the circuit and\n"
    "output (NOT_3_out0), and the timing diagram's default rows (D1, P1, DEC1, E4-1,\n"
    "E8-1) as aliases; it then prints nothing.\n"
    "  --steps N   logic steps to run, 0 or more\n"
    "  --set LIST  inputs set by name before running, e.g. D1=1,D2=0,DEC1=A,DEC2[3]=1: a data\n"
    "              bit or pulse generator takes 0 or 1, a decoder source a hexadecimal digit\n"
    "  --delay D   ticks of 100 ms per logic step, 1 to 2147483647\n"
    "  --save OUT  write the result instead of printing it\n"
    "  --vcd OUT   write the run's waveforms instead of printing the result\n";

int Usage(std::ostream& err, const std::string& problem) {
  // An empty problem means that ParseCommandLine has already reported it, and only the help
  // follows.
  if (!problem.empty()) err << "kestrune-cli: " << problem << "\n";
  err << kSimulateHelp;
  return CLI_USAGE;
}

// "D1=1,DEC1=A,DEC2[3]=1": each input by its signal name, as a vectors file names it.
bool SetInputsByName(CDataModel& circuit, const std::string& list, std::string& problem) {
  const CVectorSignals signals = CVectorSignals::Of(circuit);
  size_t nStart = 0;
  // The <= lets the loop see an empty item at the end: "D1=1," gives "D1=1" and then "", which is
  // refused for want of '='. An empty list is refused the same way. After the last item nStart is
  // one past the size, which ends the loop.
  while (nStart <= list.size()) {
    size_t nEnd = list.find(',', nStart);
    if (nEnd == std::string::npos) nEnd = list.size();
    const std::string item = list.substr(nStart, nEnd - nStart);
    nStart = nEnd + 1;
    const size_t nEqual = item.find('=');
    if (nEqual == std::string::npos) {
      problem = "--set needs NAME=VALUE items separated by commas, found '" + item + "'";
      return false;
    }
    std::string name = item.substr(0, nEqual);
    const std::string value = item.substr(nEqual + 1);
    int nBit = -1;
    // A suffix of one digit from 0 to 7 in brackets picks a single bit: "DEC2[3]" becomes the name
    // "DEC2" and bit 3. Other forms, such as "DEC2[12]", stay part of the name and go to the
    // lookup as they are.
    if (name.size() > 3 && name.back() == ']' && name[name.size() - 3] == '[' && name[name.size() - 2] >= '0' &&
        name[name.size() - 2] <= '7') {
      nBit = name[name.size() - 2] - '0';
      name.resize(name.size() - 3);
    }
    const CVectorSignal* pSignal = signals.Find(name);
    if (pSignal == nullptr || !pSignal->m_bInput) {
      problem =
          "--set: '" + name + "' is not an input of this circuit; its inputs and outputs are " + signals.NameList();
      return false;
    }
    const int nWidth = nBit >= 0 ? 1 : pSignal->Width();
    // nBit is -1 when no bit was named, which passes this test; a signal of width 4 refuses [4] to
    // [7].
    if (nBit >= pSignal->Width()) {
      problem = "--set: " + name + " has no bit " + std::to_string(nBit);
      return false;
    }
    std::optional<unsigned long> number;
    // The value must be exactly one hexadecimal digit, in either case. Testing that first keeps
    // stoul from throwing on other text.
    if (value.size() == 1 && std::isxdigit(static_cast<unsigned char>(value[0])))
      number = std::stoul(value, nullptr, 16);
    // The digit has to fit the width: for one bit the limit is 2, so "A" is refused; for four bits
    // it is 16, so "A" (10) passes.
    if (!number || *number >= (1ul << nWidth)) {
      problem = "--set: " + item.substr(0, nEqual) + " takes " +
                (nWidth == 1 ? std::string("0 or 1") : std::string("a hexadecimal digit")) + ", found '" + value + "'";
      return false;
    }
    for (int j = 0; j < nWidth; ++j) {
      const int nTarget = nBit >= 0 ? nBit : j;
      // A named bit takes the digit as a plain 0 or 1, and the loop runs once. Otherwise bit j of
      // the digit goes to source bit j: "A" is binary 1010, so bits 1 and 3 go high, 0 and 2 low.
      const bool bHigh = nBit >= 0 ? *number != 0 : ((*number >> j) & 1) != 0;
      // Items take effect as they are read, so a later one for the same input wins. When a later
      // item fails the earlier ones stay set, but the caller then gives up without running or
      // saving the circuit.
      CEditorVectorMachine::SetSourceBit(*pSignal->m_pSymbol, nTarget, bHigh);
    }
  }
  return true;
}

int RunSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CParsedArguments parsed;
  if (!ParseCommandLine(args, {"--steps", "--delay", "--save", "--vcd", "--set"}, parsed, err)) return Usage(err, "");
  if (parsed.positional.size() != 1) return Usage(err, "simulate takes exactly one FILE");
  if (!parsed.options.count("--steps")) return Usage(err, "--steps is required");
  const std::optional<unsigned long> nSteps = ParseCount(parsed.options["--steps"]);
  if (!nSteps) return Usage(err, "--steps needs a whole number");
  unsigned long nDelay = 1;
  if (parsed.options.count("--delay")) {
    const std::optional<unsigned long> d = ParseCount(parsed.options["--delay"]);
    // SetDelay takes an int, so the upper bound is what makes the cast further down lossless.
    if (!d || *d == 0 || *d > INT_MAX) return Usage(err, "--delay needs a whole number from 1 to 2147483647");
    nDelay = *d;
  }

  const std::string& path = parsed.positional[0];
  // The name of the input file decides the format for --save as well, whatever OUT is called.
  const bool bMacroFile = IsMacroFileName(path);
  int nStatus = CLI_OK;
  std::optional<CCircuitFileContents> contents = LoadCircuitFile(path, err, nStatus);
  if (!contents) return nStatus;

  if (parsed.options.count("--set")) {
    std::string problem;
    if (!SetInputsByName(*contents->m_pCircuit, parsed.options["--set"], problem)) return Usage(err, problem);
  }

  // Without --vcd the recorder is built for one step and gets no rows. With --vcd and --steps 0
  // the max below still asks for room for one.
  const bool bDump = parsed.options.count("--vcd") != 0;
  // The whole run is kept: the ring holds every step.
  CTimingRecorder recorder(bDump ? std::max<unsigned long>(*nSteps, 1) : 1);
  std::vector<CVcdVariable> variables;
  if (bDump) variables = RecordEveryOutput(*contents->m_pCircuit, recorder);
  // The editor's own clock, run tick by tick instead of by its window's timers; the
  // recorder sees every logic step at its tick.
  struct CStepRecording : CSimulationStepListener {
    // Stays null when no dump was asked for; the listener is attached either way and then does
    // nothing.
    CTimingRecorder* pRecorder = nullptr;
    void OnLogicStep(CDataModel& /*circuit*/, const CSimulationClock& clock) override {
      // Steps are stamped with their tick, not their number: with --delay 3 the first two steps
      // are recorded at 3 and 6.
      if (pRecorder != nullptr) pRecorder->RecordStep(static_cast<int64_t>(clock.GetTickCount()));
    }
  } recording;
  if (bDump) recording.pRecorder = &recorder;
  CSimulationClock clock;
  clock.SetDelay(static_cast<int>(nDelay), nullptr);
  // The clock is given the listener's address; recording is declared before clock and so outlives
  // it.
  clock.AddStepListener(&recording);
  clock.Run(*contents->m_pCircuit, *nSteps);

  if (bDump) {
    const std::string& target = parsed.options["--vcd"];
    // The writer is given the input's name without directory and last extension: "work/adder.ktc"
    // gives "adder".
    const std::string strText = WriteVcd(recorder, std::filesystem::path(path).stem().string(), variables);
    if (!WriteWholeFile(target, std::vector<uint8_t>(strText.begin(), strText.end()))) {
      err << "kestrune-cli: cannot write " << target << "\n";
      // A dump that cannot be written ends the command here, before --save touches its own target.
      return CLI_ARCHIVE_ERROR;
    }
  }

  if (parsed.options.count("--save")) {
    const std::string& target = parsed.options["--save"];
    // A macro file is written from its macro symbol, a circuit document from the circuit; contents
    // keeps ownership of both.
    const std::vector<uint8_t> bytes =
        bMacroFile ? WriteMacroFile(contents->m_pMacroSymbol.get()) : WriteCircuitDocument(*contents->m_pCircuit);
    if (!WriteWholeFile(target, bytes)) {
      err << "kestrune-cli: cannot write " << target << "\n";
      return CLI_ARCHIVE_ERROR;
    }
    return CLI_OK;
  }
  if (bDump) return CLI_OK;
  out << FileContentsToJson(*contents, bMacroFile).dump(2) << "\n";
  return CLI_OK;
}

}  // namespace

CCliCommand SimulateCommand() {
  return {"simulate", "run a circuit for a number of logic steps", kSimulateHelp, &RunSimulate};
}
