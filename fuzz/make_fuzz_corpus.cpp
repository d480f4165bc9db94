// Writes the seed corpus of the circuit reader's fuzz target: valid files of every symbol
// kind, with links, a macro, nested macros, a chain of adder macros, the header cases and
// a label whose text is stored as a wide string. Each seed is one byte that chooses the
// file kind (0 a circuit document, 1 a macro file) followed by the file.
//
//   make_fuzz_corpus DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_cnct.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_pulse.h"
#include "tools/circuit_generators.h"

namespace {

struct CSeedWriter {
  std::filesystem::path m_dir;
  int m_nWritten = 0;

  void Write(const std::string& name, bool bMacroFile, const std::vector<uint8_t>& file) {
    std::vector<uint8_t> seed;
    seed.push_back(bMacroFile ? 1 : 0);
    seed.insert(seed.end(), file.begin(), file.end());
    std::ofstream out(m_dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
    ++m_nWritten;
  }
  void Circuit(const std::string& name, CDataModel& circuit) {
    Write(name + ".ktc", false, WriteCircuitDocument(circuit));
  }
  void Macro(const std::string& name, const CMacroSymbol& macro) { Write(name + ".mtc", true, WriteMacroFile(&macro)); }
};

struct CKindName {
  int nKind;
  const char* pszName;
};
constexpr CKindName kPlacedKinds[] = {
    {KIND_NOT, "not"},           {KIND_AND, "and"},           {KIND_XOR, "xor"},           {KIND_OR, "or"},
    {KIND_NAND, "nand"},         {KIND_NOR, "nor"},           {KIND_DATA, "data"},         {KIND_PULSE, "pulse"},
    {KIND_ENCODER4, "encoder4"}, {KIND_DECODER4, "decoder4"}, {KIND_ENCODER8, "encoder8"}, {KIND_CNCT, "contactor"},
};

std::unique_ptr<CLogicText> MakeLabel(const std::string& text) {
  auto pText = std::make_unique<CLogicText>(text);
  pText->SetFloating(FALSE);
  pText->m_strFaceName = "Courier New";
  pText->m_nPointSize = 14;
  pText->m_nWeight = 700;
  pText->m_nAngle = 90;
  pText->m_bFrame = TRUE;
  pText->m_rcText = RECT{98, 98, 180, 140};
  return pText;
}

// One symbol of every kind, each input linked, sources set high and low.
std::unique_ptr<CDataModel> MakeEveryKindCircuit() {
  auto pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *pCircuit;
  std::vector<CLogicContact*> outputs;
  int x = 91;
  for (const CKindName& kind : kPlacedKinds) {
    c.AddSymbol(MakePlacedSymbol(kind.nKind, x, 76));
    x += 122;
  }
  auto pHalfAdder = CMacroSymbol::DuplicateMacro(*MakeHalfAdderMacro());
  pHalfAdder->MoveTo(91, 178);
  c.AddSymbol(std::move(pHalfAdder));
  c.AddSymbol(MakeLabel("Señal €\r\nsegunda línea"));
  for (auto& pSymbol : c.GetSymbols()) {
    if (auto* pData = dynamic_cast<CSymbol_DATA*>(pSymbol.get())) pData->m_nBit = 1;
    if (auto* pPulse = dynamic_cast<CSymbol_PULSE*>(pSymbol.get())) pPulse->m_nInterval = 2;
    if (auto* pDecoder = dynamic_cast<CSymbolDECODER4*>(pSymbol.get())) pDecoder->m_nNumber = 9;
    for (auto& pOut : pSymbol->Outputs()) outputs.push_back(pOut.get());
  }
  size_t n = 0;
  for (auto& pSymbol : c.GetSymbols())
    for (auto& pIn : pSymbol->Inputs()) c.AddLink(outputs[(n++ * 7) % outputs.size()], pIn.get());
  c.RunLogicStep();
  return pCircuit;
}

// The same label file with its text written as a wide string, which only other writers make.
std::vector<uint8_t> MakeWideStringLabelFile() {
  CDataModel c;
  c.AddSymbol(MakeLabel("WIDE"));
  std::vector<uint8_t> file = WriteCircuitDocument(c);
  const std::vector<uint8_t> narrow = {4, 'W', 'I', 'D', 'E'};
  const std::vector<uint8_t> wide = {0xFF, 0xFE, 0xFF, 4, 'W', 0, 'I', 0, 'D', 0, 'E', 0};
  auto it = std::search(file.begin(), file.end(), narrow.begin(), narrow.end());
  if (it == file.end()) throw std::runtime_error("label text not found");
  it = file.erase(it, it + static_cast<std::ptrdiff_t>(narrow.size()));
  file.insert(it, wide.begin(), wide.end());
  return file;
}

// The every-kind circuit with its signals named, probed, hidden and ordered, so that the
// file carries the addition after its body.
std::unique_ptr<CDataModel> MakeNamedSignalsCircuit() {
  std::unique_ptr<CDataModel> pCircuit = MakeEveryKindCircuit();
  int32_t nRow = 0;
  for (const auto& pSymbol : pCircuit->GetSymbols()) {
    SignalMarkList marks;
    for (size_t i = 0; i < pSymbol->Outputs().size() && i < 2; ++i) {
      CSignalMark probe;
      probe.m_nOutput = static_cast<int32_t>(i);
      probe.m_bProbe = true;
      probe.m_bHidden = i == 1;
      probe.m_nRow = nRow++;
      probe.m_strName = "S" + std::to_string(nRow);
      marks.push_back(probe);
    }
    pSymbol->SetSignalMarks(marks);
  }
  return pCircuit;
}

// A header with the given version before an empty circuit body.
std::vector<uint8_t> MakeHeaderFile(uint32_t nSignature, uint32_t nMajor, uint32_t nMinor) {
  std::vector<uint8_t> file;
  for (uint32_t v : {nSignature, nMajor, nMinor, 0u, 0u})
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_corpus DIR\n";
    return 2;
  }
  CSeedWriter seeds{argv[1]};
  std::filesystem::create_directories(seeds.m_dir);

  CDataModel empty;
  seeds.Circuit("empty", empty);
  for (const CKindName& kind : kPlacedKinds) {
    CDataModel c;
    c.AddSymbol(MakePlacedSymbol(kind.nKind, 91, 76));
    seeds.Circuit(std::string("kind_") + kind.pszName, c);
  }
  {
    CDataModel c;
    c.AddSymbol(MakeLabel("Etiqueta de prueba"));
    seeds.Circuit("kind_text", c);
  }
  {
    CDataModel c;
    c.AddSymbol(CMacroSymbol::DuplicateMacro(*MakeHalfAdderMacro()));
    seeds.Circuit("kind_macro", c);
  }
  seeds.Circuit("every_kind_linked", *MakeEveryKindCircuit());
  seeds.Circuit("signals_every_kind", *MakeNamedSignalsCircuit());
  {
    // A macro whose pins are named by its inner contactors' probes.
    const std::unique_ptr<CMacroSymbol> pAdder = MakeHalfAdderMacro();
    int nPin = 0;
    for (const auto& pSymbol : pAdder->m_pInnerModel->GetSymbols()) {
      if (pSymbol->Kind() != KIND_CNCT) continue;
      CSignalMark pin;
      pin.m_bProbe = true;
      pin.m_strName = "PIN" + std::to_string(++nPin);
      pSymbol->SetSignalMarks({pin});
    }
    seeds.Macro("signals_macro_pins", *pAdder);
  }
  seeds.Macro("macro_half_adder", *MakeHalfAdderMacro());
  seeds.Macro("macro_ripple_adder", *MakeRippleAdderMacro());
  seeds.Macro("macro_nested_2", *MakeNestedAdderMacro(2));
  {
    const std::unique_ptr<CMacroSymbol> pAdder = MakeRippleAdderMacro();
    CAdderChain chain = MakeAdderChain(1, *pAdder);
    chain.SetOperands(0xC, 0x7, true);
    seeds.Circuit("adder_chain_1", *chain.m_pCircuit);
  }
  seeds.Write("label_wide_string.ktc", false, MakeWideStringLabelFile());
  seeds.Write("header_version_1_7.ktc", false, MakeHeaderFile(FILE_SIGNATURE, 1, 7));
  seeds.Write("header_version_2_2.ktc", false, MakeHeaderFile(FILE_SIGNATURE, 2, 2));
  seeds.Write("header_not_recognised.ktc", false, MakeHeaderFile(0x12345678u, 2, 1));
  seeds.Write("macro_null_record.mtc", true, WriteMacroFile(nullptr));
  std::cout << "wrote " << seeds.m_nWritten << " seed files to " << seeds.m_dir.string() << "\n";
  return 0;
}
