// Signals' names and probes in the circuit's files: kept through save and open, in macro
// files where they name the macro's pins, through undo and redo; a file whose addition
// only a newer version reads is refused with its message; a plain circuit keeps its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "model/circuit_addition.h"
#include "model/circuit_signals.h"
#include "symbols/macro_symbol.h"
#include "tests/document/circuit_samples.h"
#include "tests/fakes/fake_shell_services.h"

namespace {

using samples::Connect;
using samples::Place;

CSignalMark Probe(int nOutput, const std::string& strName) {
  CSignalMark mark;
  mark.m_nOutput = nOutput;
  mark.m_bProbe = true;
  mark.m_strName = strName;
  return mark;
}

// A data bit into a NOT gate whose output is probed and named.
std::unique_ptr<CDataModel> ProbedInverter() {
  auto pCircuit = std::make_unique<CDataModel>();
  auto* pData = Place<CSymbol_DATA>(*pCircuit, 91, 76);
  auto* pNot = Place<CSymbol_NOT>(*pCircuit, 213, 76);
  Connect(*pCircuit, pData->Outputs()[0].get(), pNot->Inputs()[0].get());
  pNot->SetSignalMarks({Probe(0, "salida")});
  return pCircuit;
}

class SignalsDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc.AttachServices(&m_shell, nullptr);
    ASSERT_TRUE(m_doc.OnNewDocument());
  }
  CFakeShellServices m_shell;
  CKestruneDoc m_doc;
};

}  // namespace

TEST(SignalsFile, APlainCircuitKeepsItsBytesAndANamedOneAddsItsNamesAfterThem) {
  std::unique_ptr<CDataModel> pCircuit = ProbedInverter();
  const std::vector<uint8_t> named = WriteCircuitDocument(*pCircuit);
  pCircuit->GetSymbols()[1]->SetSignalMarks({});
  const std::vector<uint8_t> plain = WriteCircuitDocument(*pCircuit);
  ASSERT_GT(named.size(), plain.size());
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), named.begin())) << "the body is the same";

  // A plain file read and written again is byte for byte the same.
  CCircuitFileContents read = ReadCircuitFile(plain, false);
  EXPECT_EQ(WriteCircuitDocument(*read.m_pCircuit), plain);

  read = ReadCircuitFile(named, false);
  ASSERT_EQ(read.m_nStatus, CCircuitFileContents::statusRead);
  const std::vector<CCircuitSignal> signals = CircuitSignals(*read.m_pCircuit);
  ASSERT_EQ(signals.size(), 2u);
  EXPECT_EQ(signals[0].strName, "D1");
  EXPECT_EQ(signals[1].strName, "salida");
  EXPECT_EQ(signals[1].nSymbol, 1u);
  EXPECT_TRUE(signals[1].bProbe);
  EXPECT_EQ(WriteCircuitDocument(*read.m_pCircuit), named);
}

TEST(SignalsFile, NamesOfAMacrosContactorsAreItsPinNamesInItsFileAndItsCopies) {
  std::unique_ptr<CMacroSymbol> pMacro = samples::InverterMacro();
  const SymbolList& inner = pMacro->m_pInnerModel->GetSymbols();
  inner[0]->SetSignalMarks({Probe(0, "A")});
  inner[2]->SetSignalMarks({Probe(0, "Y")});

  CCircuitFileContents read = ReadCircuitFile(WriteMacroFile(pMacro.get()), true);
  ASSERT_NE(read.m_pMacroSymbol, nullptr);
  const std::unique_ptr<CMacroSymbol> pPlaced = CMacroSymbol::DuplicateMacro(*read.m_pMacroSymbol);
  for (const CMacroSymbol* p : {read.m_pMacroSymbol.get(), pPlaced.get()}) {
    EXPECT_EQ(p->PinName(p->Inputs().at(0).get()), "A");
    EXPECT_EQ(p->PinName(p->Outputs().at(0).get()), "Y");
  }
  // A circuit holding the placed macro keeps the names inside it.
  CDataModel outer;
  outer.AddSymbol(CMacroSymbol::DuplicateMacro(*pPlaced));
  CCircuitFileContents reread = ReadCircuitFile(WriteCircuitDocument(outer), false);
  const auto& placed = dynamic_cast<const CMacroSymbol&>(*reread.m_pCircuit->GetSymbols().at(0));
  EXPECT_EQ(placed.PinName(placed.Outputs().at(0).get()), "Y");
  EXPECT_EQ(placed.PinName(nullptr), "");
}

TEST_F(SignalsDocTest, AFileWhoseAdditionANewerVersionWroteIsRefusedWithItsMessage) {
  std::vector<uint8_t> bytes = WriteCircuitDocument(*ProbedInverter());
  const std::vector<uint8_t> signature = {'K', 'T', 'C', '+'};
  const auto it = std::search(bytes.begin(), bytes.end(), signature.begin(), signature.end());
  ASSERT_NE(it, bytes.end());
  it[4] = static_cast<uint8_t>(kCircuitAdditionVersion + 1);  // the oldest reader it allows

  EXPECT_EQ(ReadCircuitFile(bytes, false).m_nStatus, CCircuitFileContents::statusNewerAddition);
  m_shell.PutFile("/d/nuevo.ktc", bytes);
  ASSERT_TRUE(m_doc.OnOpenDocument("/d/nuevo.ktc"));
  EXPECT_TRUE(m_doc.Circuit()->GetSymbols().empty());
  EXPECT_TRUE(m_doc.HeaderWasRefused()) << "a plain Save does not write over it";
  ASSERT_EQ(m_shell.m_messages.size(), 1u);
  EXPECT_EQ(m_shell.m_messages[0], kNewerAdditionMessage);
  EXPECT_NE(std::string(kNewerAdditionMessage).find("Actualice su versión"), std::string::npos);
}

TEST_F(SignalsDocTest, NamesSurviveSaveOpenUndoAndRedo) {
  std::unique_ptr<CDataModel> pCircuit = ProbedInverter();
  m_doc.Circuit()->AppendCircuit(*pCircuit);
  ASSERT_TRUE(m_doc.DoSave("/d/inversor.ktc"));
  ASSERT_TRUE(m_doc.OnOpenDocument("/d/inversor.ktc"));
  EXPECT_EQ(SignalNameOf(*m_doc.Circuit(), *m_doc.Circuit()->GetSymbols()[1], 0, true), "salida");

  // A rename made as an edit is undone and redone.
  CLogicSymbol& reopened = *m_doc.Circuit()->GetSymbols()[1];
  {
    CUndoStep step(&m_doc.GetUndoHistory(), UNDO_SIGNALS);
    m_doc.Circuit()->ChangeSymbol(reopened, [](CLogicSymbol& s) { s.SetSignalMarks({Probe(0, "Q")}); });
  }
  ASSERT_TRUE(m_doc.Undo());
  EXPECT_EQ(reopened.GetSignalMarks().at(0).m_strName, "salida");
  ASSERT_TRUE(m_doc.Redo());
  EXPECT_EQ(reopened.GetSignalMarks().at(0).m_strName, "Q");

  // A deleted symbol comes back with its names.
  m_doc.Circuit()->DeleteSymbol(&reopened);
  ASSERT_TRUE(m_doc.Undo());
  EXPECT_EQ(SignalNameOf(*m_doc.Circuit(), *m_doc.Circuit()->GetSymbols()[1], 0, true), "Q");
}

TEST_F(SignalsDocTest, AReadFileIsTakenAsOpenTakesIt) {
  std::unique_ptr<CMacroSymbol> pMacro = samples::InverterMacro("SUMA");
  COpenedFile macroFile{"/lib/SUMA.mtc", TRUE, ReadCircuitFile(WriteMacroFile(pMacro.get()), true)};
  m_doc.TakeOpenedFile(macroFile);
  EXPECT_TRUE(m_doc.IsMacroMode());
  ASSERT_NE(m_doc.MacroSymbol(), nullptr);
  EXPECT_EQ(m_doc.Circuit(), m_doc.MacroSymbol()->m_pInnerModel);
  EXPECT_EQ(m_doc.MacroName(), "SUMA");
  EXPECT_FALSE(m_doc.IsModified());

  COpenedFile circuitFile{"/d/c.ktc", FALSE, ReadCircuitFile(WriteCircuitDocument(*ProbedInverter()), false)};
  m_doc.TakeOpenedFile(circuitFile);
  EXPECT_FALSE(m_doc.IsMacroMode());
  EXPECT_EQ(m_doc.Circuit()->GetSymbols().size(), 2u);
}

// The circuit remembers its vectors file in its file: relative to the circuit's folder
// when it lies there or below, so a folder sent whole keeps it; else the whole path.
TEST(SignalsFile, TheVectorsFileIsKeptRelativeToTheCircuitsFolderWhenItLiesThere) {
  struct CCase {
    const char* pszVectors;
    const char* pszCircuit;
    const char* pszStored;
  };
  const CCase cases[] = {
      {"/c/lab/sumador.ktv", "/c/lab/sumador.ktc", "sumador.ktv"},
      {"/c/lab/pruebas/s.ktv", "/c/lab/sumador.ktc", "pruebas/s.ktv"},
      {"/c/otros/s.ktv", "/c/lab/sumador.ktc", "/c/otros/s.ktv"},
      {"/c/lab/s.ktv", "", "/c/lab/s.ktv"},
      {"", "/c/lab/sumador.ktc", ""},
  };
  for (const CCase& c : cases) {
    const std::string stored = VectorsFileAsStored(c.pszVectors, c.pszCircuit);
    EXPECT_EQ(stored, c.pszStored) << c.pszVectors;
    EXPECT_EQ(VectorsFileAsRead(stored, c.pszCircuit), c.pszVectors) << c.pszVectors;
  }
  // Read beside another copy of the circuit, a relative path follows the copy.
  EXPECT_EQ(VectorsFileAsRead("sumador.ktv", "/entregas/ana/sumador.ktc"), "/entregas/ana/sumador.ktv");
}

TEST_F(SignalsDocTest, TheVectorsFileIsACircuitChangeKeptInItsFileAndGoneWithNew) {
  m_doc.Circuit()->AppendCircuit(*samples::NotGateCircuit());
  ASSERT_TRUE(m_doc.DoSave("/d/inversor.ktc"));
  const std::vector<uint8_t> plain = *m_shell.ReadFile("/d/inversor.ktc");

  m_doc.RememberVectorsFile("/d/inversor.ktv");
  EXPECT_TRUE(m_doc.IsModified());
  ASSERT_TRUE(m_doc.DoFileSave());
  const std::vector<uint8_t> remembered = *m_shell.ReadFile("/d/inversor.ktc");
  ASSERT_GT(remembered.size(), plain.size());
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), remembered.begin())) << "the body is unchanged";

  ASSERT_TRUE(m_doc.OnNewDocument());
  EXPECT_EQ(m_doc.VectorsFile(), "");
  ASSERT_TRUE(m_doc.OnOpenDocument("/d/inversor.ktc"));
  EXPECT_EQ(m_doc.VectorsFile(), "/d/inversor.ktv");
  EXPECT_FALSE(m_doc.IsModified());

  // Saved elsewhere, the whole path is kept, since the vectors do not lie beside it.
  ASSERT_TRUE(m_doc.DoSave("/e/copia.ktc"));
  ASSERT_TRUE(m_doc.OnOpenDocument("/e/copia.ktc"));
  EXPECT_EQ(m_doc.VectorsFile(), "/d/inversor.ktv");
}
