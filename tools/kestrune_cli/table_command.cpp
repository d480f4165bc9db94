/*
 * Works out a circuit's truth table and prints it as CSV or in aligned columns. RunTable loads the
 * file and asks CCircuitAnalysis whether the circuit can be handled before ComputeTable is called;
 * one of the two writers then prints the rows, and WriteNotes adds the counts of oscillating and
 * state-holding rows. Both writers collect rows in a string and pass it on in pieces of about 64
 * KB, as 24 input bits make 16777216 rows.
 */
#include <algorithm>
#include <ostream>

#include "model/truth_table.h"
#include "tools/kestrune_cli/cli_commands.h"
#include "tools/kestrune_cli/cli_files.h"

namespace {

constexpr const char* kTableHelp =
    "Usage: kestrune-cli table FILE [--csv]\n"
    "\n"
    "Prints the truth table of the circuit of FILE: one row per combination of its inputs,\n"
    "counting up, the first input being the most significant bit. The inputs are the\n"
    "circuit's data bits, pulse generators (held at the row's level) and decoders (four\n"
    "bits each, DEC1[3] to DEC1[0]), in circuit order; the outputs are the circuit's\n"
    "probes, or without probes its encoders' inputs (E4-1[3] ...) and every output that\n"
    "drives no link (XOR_12_out0, named as simulate --vcd names it). Each row starts from\n"
    "the circuit's state as saved with the row's inputs set and runs logic steps until one\n"
    "changes nothing; an output still changing after the bound (twice the symbols plus 16\n"
    "steps) reads E. A row that ends differently when started with every contact low\n"
    "holds state: the aligned table marks it with '*'.\n"
    "  --csv   a header line of the input names then the output names, then one line per\n"
    "          row with 0, 1 or E per bit; the notes go to standard error\n"
    "At most 24 input bits; a larger circuit is refused with exit status 3.\n";

int Usage(std::ostream& err, const std::string& problem) {
  if (!problem.empty()) err << "kestrune-cli: " << problem << "\n";
  err << kTableHelp;
  return CLI_USAGE;
}

void WriteCsv(const CTruthTable& table, std::ostream& out) {
  std::string line;
  // An empty line so far means that no comma is due, so in a circuit without inputs the first
  // output name starts the header.
  for (const std::string& name : table.InputNames()) line += (line.empty() ? "" : ",") + name;
  for (const std::string& name : table.OutputNames()) line += (line.empty() ? "" : ",") + name;
  out << line << "\n";
  std::string buffer;
  for (uint64_t r = 0; r < table.RowCount(); ++r) {
    for (size_t i = 0; i < table.InputCount(); ++i) {
      if (i > 0) buffer += ',';
      buffer += table.InputBit(r, i) ? '1' : '0';
    }
    for (size_t o = 0; o < table.OutputCount(); ++o) {
      // A comma is left out only before the row's very first cell, which is an output only when
      // the circuit has no inputs. This matches the header.
      if (o > 0 || table.InputCount() > 0) buffer += ',';
      buffer += table.CellChar(r, o);
    }
    buffer += '\n';
    // Past 65536 characters the text goes out and the string starts afresh, so memory does not
    // grow with the table. What remains is written after the loop.
    if (buffer.size() > (1u << 16)) {
      out << buffer;
      buffer.clear();
    }
  }
  out << buffer;
}

// Each column as wide as its name, the bit right under the name's last character.
void WriteAligned(const CTruthTable& table, std::ostream& out) {
  std::string header;
  for (const std::string& name : table.InputNames()) header += (header.empty() ? "" : " ") + name;
  // Without inputs the bar comes first and has no space before it. The rows below follow the same
  // rule, otherwise their bits would sit one column off.
  header += header.empty() ? "|" : " |";
  for (const std::string& name : table.OutputNames()) header += " " + name;
  out << header << "\n";
  std::string buffer;
  auto cell = [&buffer](const std::string& name, char c, bool bFirst) {
    if (!bFirst) buffer += ' ';
    // For "DEC1[3]" (7 characters) this adds 6 spaces, then the bit. A name must have at least one
    // character, since size() - 1 is unsigned and would wrap round at zero.
    buffer.append(name.size() - 1, ' ');
    buffer += c;
  };
  for (uint64_t r = 0; r < table.RowCount(); ++r) {
    for (size_t i = 0; i < table.InputCount(); ++i)
      cell(table.InputNames()[i], table.InputBit(r, i) ? '1' : '0', i == 0);
    buffer += table.InputCount() > 0 ? " |" : "|";
    for (size_t o = 0; o < table.OutputCount(); ++o) cell(table.OutputNames()[o], table.CellChar(r, o), false);
    // The mark follows the last column, so it shifts none of the bits.
    if (table.HoldsState(r)) buffer += " *";
    buffer += '\n';
    if (buffer.size() > (1u << 16)) {
      out << buffer;
      buffer.clear();
    }
  }
  out << buffer;
}

void WriteNotes(const CTruthTable& table, std::ostream& out) {
  // A note appears only for a count other than zero, so a table without such rows gets none.
  if (const uint64_t n = table.OscillatingRowCount())
    out << n << (n == 1 ? " row oscillates" : " rows oscillate") << ": E marks each output still changing.\n";
  if (const uint64_t n = table.StateRowCount())
    out << n << (n == 1 ? " row holds" : " rows hold")
        << " state (*): started with every contact low, the circuit ends differently.\n";
}

int RunTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> rest;
  bool bCsv = false;
  // --csv takes no value, while ParseCommandLine knows only options that do, so the switch is
  // picked out first and the rest handed on.
  for (const std::string& arg : args) {
    if (arg == "--csv") {
      if (bCsv) return Usage(err, "--csv given twice");
      bCsv = true;
    } else {
      rest.push_back(arg);
    }
  }
  CParsedArguments parsed;
  if (!ParseCommandLine(rest, {}, parsed, err)) return Usage(err, "");
  if (parsed.positional.size() != 1) return Usage(err, "table takes exactly one FILE");

  const std::string& path = parsed.positional[0];
  int nStatus = CLI_OK;
  std::optional<CCircuitFileContents> contents = LoadCircuitFile(path, err, nStatus);
  if (!contents) return nStatus;
  const CCircuitAnalysis analysis(*contents->m_pCircuit);
  if (!analysis.IsReady()) {
    err << "kestrune-cli: " << path << ": " << analysis.Problem() << "\n";
    // Status 3 rather than 2 tells a script that the file itself was read and the circuit is what
    // the command cannot handle.
    return CLI_NOT_ANALYSABLE;
  }
  const std::unique_ptr<CTruthTable> pTable = analysis.ComputeTable();
  // Checked before the header is printed, so an uncompleted table leaves out empty.
  if (!pTable) {
    err << "kestrune-cli: " << path << ": the truth table was not completed\n";
    return CLI_NOT_ANALYSABLE;
  }
  if (bCsv) {
    WriteCsv(*pTable, out);
    // The notes go to err so that out holds nothing but CSV; the aligned form is meant for reading
    // and carries them under the table.
    WriteNotes(*pTable, err);
  } else {
    WriteAligned(*pTable, out);
    WriteNotes(*pTable, out);
  }
  return CLI_OK;
}

}  // namespace

CCliCommand TableCommand() { return {"table", "print the truth table of a circuit", kTableHelp, &RunTable}; }
