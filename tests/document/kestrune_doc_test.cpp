// The document's New and Open: macro mode from the extension, the header messages, the
// shared circuit with the macro symbol, and what a failed read leaves behind.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "document/kestrune_doc.h"
#include "document/kestrune_doc_template.h"
#include "document/open_failure.h"
#include "model/logic_contact.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"
#include "tests/document/macro_around_drawing.h"
#include "tests/fakes/fake_shell_services.h"

namespace {

constexpr int KIND_NOT_CODE = 1;
constexpr int KIND_AND_CODE = 2;
constexpr int KIND_CNCT_CODE = 13;

CLogicSymbol* AddSymbol(CDataModel& circuit, int nKind, int x, int y) {
  std::unique_ptr<CLogicSymbol> pSymbol = CreateSymbolPrototype(nKind);
  pSymbol->SetFloating(FALSE);
  pSymbol->PlaceAt(x, y);
  circuit.AddSymbol(std::move(pSymbol));
  return circuit.GetSymbols().back().get();
}

void AddLink(CDataModel& circuit, CLogicContact* pSource, CLogicContact* pTarget) { circuit.AddLink(pSource, pTarget); }

// An AND gate feeding a NOT gate.
std::vector<uint8_t> TwoGateCircuitFile() {
  CDataModel circuit;
  CLogicSymbol* pAnd = AddSymbol(circuit, KIND_AND_CODE, 213, 178);
  CLogicSymbol* pNot = AddSymbol(circuit, KIND_NOT_CODE, 335, 178);
  AddLink(circuit, pAnd->Outputs()[0].get(), pNot->Inputs()[0].get());
  return WriteCircuitDocument(circuit);
}

// A macro "SUMA" whose inside is one NOT gate.
std::vector<uint8_t> MacroFile() {
  CMacroSymbol macro;
  macro.m_strName = "SUMA";
  macro.m_strDescription = "medio sumador";
  macro.m_rcFrame = RECT{10, 20, 300, 200};
  macro.m_pInnerModel = std::make_shared<CDataModel>();
  AddSymbol(*macro.m_pInnerModel, KIND_NOT_CODE, 91, 76);
  return WriteMacroFile(&macro);
}

std::vector<uint8_t> Header(uint32_t nSignature, uint32_t nMajor, uint32_t nMinor) {
  std::vector<uint8_t> bytes;
  for (uint32_t v : {nSignature, nMajor, nMinor})
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return bytes;
}

// A header followed by an empty circuit body (no symbols, no links).
std::vector<uint8_t> EmptyCircuitWithVersion(uint32_t nMajor, uint32_t nMinor) {
  std::vector<uint8_t> bytes = Header(FILE_SIGNATURE, nMajor, nMinor);
  bytes.resize(bytes.size() + 8, 0);
  return bytes;
}

class KestruneDocTest : public ::testing::Test {
 protected:
  void SetUp() override { m_doc.AttachServices(&m_shell, &m_template); }

  // A document that holds a drawing and has unsaved changes.
  void StartWithDrawing() {
    ASSERT_TRUE(m_doc.OnNewDocument());
    AddSymbol(*m_doc.Circuit(), KIND_NOT_CODE, 91, 76);
    m_doc.SetModifiedFlag(true);
  }

  CFakeShellServices m_shell;
  CKestruneDocTemplate m_template;
  CKestruneDoc m_doc;
};

// New leaves macro mode: the old drawing is gone, so nothing is returned anywhere, and the
// new drawing is a circuit. The macro's name stays as the macro dialog's proposal.
TEST_F(KestruneDocTest, NewReplacesTheCircuitAndLeavesMacroMode) {
  StartWithDrawing();
  const std::shared_ptr<CDataModel> pOld = m_doc.Circuit();
  auto pMacro = std::make_unique<CMacroSymbol>();
  pMacro->m_strName = "SUMA";
  pMacro->m_pInnerModel = pOld;
  m_doc.TakeMacro(std::move(pMacro));

  ASSERT_TRUE(m_doc.OnNewDocument());

  EXPECT_NE(m_doc.Circuit(), pOld);
  EXPECT_TRUE(m_doc.Circuit()->GetSymbols().empty());
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_TRUE(m_doc.GetPathName().empty());
  EXPECT_FALSE(m_doc.IsMacroMode());
  EXPECT_FALSE(m_doc.WritesMacroFile());
  EXPECT_EQ(m_doc.MacroName(), "SUMA");
  // The old circuit lives on in the macro symbol that still holds it.
  EXPECT_EQ(m_doc.MacroSymbol()->m_pInnerModel, pOld);
}

TEST_F(KestruneDocTest, OpeningACircuitReadsIntoTheDocumentsOwnCircuitObject) {
  StartWithDrawing();
  const CDataModel* pCircuit = m_doc.Circuit().get();
  m_doc.TakeMacro(MacroAroundDrawing(m_doc, RECT{0, 0, 300, 200}));
  m_shell.PutFile("/d/c.ktc", TwoGateCircuitFile());

  ASSERT_TRUE(m_doc.OnOpenDocument("/d/c.ktc"));

  EXPECT_EQ(m_doc.Circuit().get(), pCircuit);
  ASSERT_EQ(m_doc.Circuit()->GetSymbols().size(), 2u);
  ASSERT_EQ(m_doc.Circuit()->GetLinks().size(), 1u);
  EXPECT_EQ(m_doc.Circuit()->GetLinks()[0]->m_pSource, m_doc.Circuit()->GetSymbols()[0]->Outputs()[0].get());
  EXPECT_FALSE(m_doc.IsMacroMode());
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_TRUE(m_shell.m_messages.empty());
}

TEST_F(KestruneDocTest, TheVeryFirstOpenGetsACircuitBeforeReading) {
  m_shell.PutFile("/d/c.ktc", TwoGateCircuitFile());
  ASSERT_EQ(m_doc.Circuit(), nullptr);
  ASSERT_TRUE(m_doc.OnOpenDocument("/d/c.ktc"));
  ASSERT_NE(m_doc.Circuit(), nullptr);
  EXPECT_EQ(m_doc.Circuit()->GetSymbols().size(), 2u);
}

TEST_F(KestruneDocTest, OpeningAMacroFileSharesItsInnerCircuitAndCopiesItsFields) {
  StartWithDrawing();
  m_shell.PutFile("/lib/suma.mtc", MacroFile());

  ASSERT_TRUE(m_doc.OnOpenDocument("/lib/suma.mtc"));

  EXPECT_TRUE(m_doc.IsMacroMode());
  ASSERT_NE(m_doc.MacroSymbol(), nullptr);
  EXPECT_EQ(m_doc.Circuit(), m_doc.MacroSymbol()->m_pInnerModel);
  EXPECT_TRUE(m_doc.MacroSymbolWrapsCircuit());
  EXPECT_EQ(m_doc.Circuit()->GetSymbols().size(), 1u);
  EXPECT_EQ(m_doc.MacroName(), "SUMA");
  EXPECT_EQ(m_doc.MacroDescription(), "medio sumador");
  EXPECT_EQ(m_doc.MacroFrame(), (RECT{10, 20, 300, 200}));
}

struct HeaderCase {
  const char* pszName;
  const char* pszPath;
  std::vector<uint8_t> bytes;
  std::vector<std::string> messages;
  BOOL bMacroModeAfter;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.pszName; }

class KestruneDocHeaderTest : public KestruneDocTest, public ::testing::WithParamInterface<HeaderCase> {};

// Refused headers still open: the document is empty under the file's name.
TEST_P(KestruneDocHeaderTest, HeaderDecidesTheMessageAndMacroMode) {
  const HeaderCase& c = GetParam();
  StartWithDrawing();
  m_shell.PutFile(c.pszPath, c.bytes);

  EXPECT_TRUE(m_doc.OnOpenDocument(c.pszPath));

  EXPECT_EQ(m_shell.m_messages, c.messages);
  EXPECT_EQ(m_doc.IsMacroMode(), c.bMacroModeAfter);
  EXPECT_TRUE(m_doc.Circuit()->GetSymbols().empty());
  EXPECT_FALSE(m_doc.IsModified());
}

const std::string kNewer = UnreadableVersionMessage();

INSTANTIATE_TEST_SUITE_P(
    Headers, KestruneDocHeaderTest,
    ::testing::Values(
        HeaderCase{"WrongSignature", "/d/a.ktc", Header(0x12345678, 2, 1), {kUnrecognisedFileMessage.c_str()}, FALSE},
        HeaderCase{
            "WrongSignatureLeavesMacroMode", "/d/a.mtc", Header(0, 2, 1), {kUnrecognisedFileMessage.c_str()}, FALSE},
        HeaderCase{"Version22", "/d/a.ktc", EmptyCircuitWithVersion(2, 2), {kNewer}, FALSE},
        HeaderCase{"Version30KeepsMacroMode", "/d/a.mtc", EmptyCircuitWithVersion(3, 0), {kNewer}, TRUE},
        HeaderCase{"Version17IsRead", "/d/a.ktc", EmptyCircuitWithVersion(1, 7), {}, FALSE},
        HeaderCase{"Version20IsRead", "/d/a.ktc", EmptyCircuitWithVersion(2, 0), {}, FALSE},
        HeaderCase{"EmptyFileSaysNothing", "/d/a.ktc", {}, {}, FALSE},
        HeaderCase{"EmptyMacroFileSaysNothing", "/d/a.mtc", {}, {}, TRUE}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.pszName; });

struct FailedOpenCase {
  const char* pszName;
  const char* pszPath;
  std::vector<uint8_t> bytes;  // empty: no such file
  std::string strCause;
};

void PrintTo(const FailedOpenCase& c, std::ostream* os) { *os << c.pszName; }

std::vector<uint8_t> CutShort(std::vector<uint8_t> bytes, size_t nBytes) {
  bytes.resize(bytes.size() - nBytes);
  return bytes;
}

class KestruneDocFailedOpenTest : public KestruneDocTest, public ::testing::WithParamInterface<FailedOpenCase> {};

// The whole file is read and checked before the drawing goes: a file that cannot be
// opened leaves the drawing, macro mode and its macro, the path, the modified flag and
// the undo history exactly as they were, and the report names the file and the cause.
TEST_P(KestruneDocFailedOpenTest, LeavesTheDocumentExactlyAsItWas) {
  const FailedOpenCase& c = GetParam();
  ASSERT_TRUE(m_doc.OnNewDocument());
  m_doc.SetPathName("/d/antes.ktc");
  m_doc.GetUndoHistory().BeginStep(UNDO_PLACE);
  AddSymbol(*m_doc.Circuit(), KIND_NOT_CODE, 91, 76);
  m_doc.GetUndoHistory().EndStep();
  m_doc.SetModifiedFlag(true);
  ASSERT_TRUE(m_doc.CreateMacroFromDrawing("SUMA", ""));
  m_doc.GetUndoHistory().BeginStep(UNDO_PLACE);
  AddSymbol(*m_doc.Circuit(), KIND_AND_CODE, 213, 178);
  m_doc.GetUndoHistory().EndStep();
  const CDataModel* pCircuit = m_doc.Circuit().get();
  const CMacroSymbol* pMacro = m_doc.MacroSymbol();
  if (!c.bytes.empty()) m_shell.PutFile(c.pszPath, c.bytes);

  EXPECT_FALSE(m_doc.OnOpenDocument(c.pszPath));

  EXPECT_EQ(m_shell.m_messages, std::vector<std::string>{OpenFailureMessage(c.pszPath, c.strCause)});
  EXPECT_EQ(m_doc.Circuit().get(), pCircuit);
  ASSERT_EQ(m_doc.Circuit()->GetSymbols().size(), 2u);
  EXPECT_EQ(m_doc.Circuit()->GetSymbols()[1]->Kind(), KIND_AND);
  EXPECT_TRUE(m_doc.IsMacroMode());
  EXPECT_EQ(m_doc.MacroSymbol(), pMacro);
  EXPECT_TRUE(m_doc.MacroSymbolWrapsCircuit());
  EXPECT_EQ(m_doc.GetPathName(), "/d/antes.ktc");
  EXPECT_EQ(m_doc.GetTitle(), "antes");
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_doc.GetUndoHistory().GetStepCount(), 1u);
  EXPECT_TRUE(m_doc.Undo());
  EXPECT_EQ(m_doc.Circuit()->GetSymbols().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, KestruneDocFailedOpenTest,
                         ::testing::Values(FailedOpenCase{"Missing", "/d/falta.ktc", {}, FileMissingCause()},
                                           FailedOpenCase{"CutShort", "/d/roto.ktc", CutShort(TwoGateCircuitFile(), 20),
                                                          ArchiveFailureCause(CArchiveException::endOfFile)},
                                           FailedOpenCase{"MacroCutShort", "/lib/roto.mtc", CutShort(MacroFile(), 20),
                                                          ArchiveFailureCause(CArchiveException::endOfFile)},
                                           // Only the exact lower-case ".mtc" makes a macro file: X.MTC is a circuit
                                           // document, and a macro file's record read as a circuit body is damaged.
                                           FailedOpenCase{"UpperCaseMtcReadAsACircuit", "/lib/X.MTC", MacroFile(),
                                                          ArchiveFailureCause(CArchiveException::badIndex)}),
                         [](const ::testing::TestParamInfo<FailedOpenCase>& info) { return info.param.pszName; });

TEST(OpenFailureMessage, NamesTheFileAndWhyOnTheirOwnLines) {
  EXPECT_EQ(OpenFailureMessage("/d/roto.ktc", ArchiveFailureCause(CArchiveException::endOfFile)),
            "No se puede abrir el documento.\n/d/roto.ktc\nEl archivo termina antes de tiempo: está cortado.");
}

// Every cause reads as words of its own: none is missing from the strings, none is
// mistaken for another.
TEST(OpenFailureMessage, EveryCauseHasWordsOfItsOwn) {
  const std::string causes[] = {FileMissingCause(),
                                FileUnreadableCause(),
                                ArchiveFailureCause(CArchiveException::endOfFile),
                                ArchiveFailureCause(CArchiveException::badClass),
                                ArchiveFailureCause(CArchiveException::badSchema),
                                ArchiveFailureCause(CArchiveException::badIndex),
                                ArchiveFailureCause(CArchiveException::badFormat)};
  const std::set<std::string> distinct(std::begin(causes), std::end(causes));
  EXPECT_EQ(distinct.size(), std::size(causes));
  EXPECT_EQ(distinct.count(""), 0u);
  EXPECT_EQ(ArchiveFailureCause(CArchiveException::generic), ArchiveFailureCause(CArchiveException::badFormat));
}

// A macro made from the drawing joins its pins to the drawing's contactors. Emptying the
// drawing must not leave the macro with joins to contacts that are gone.
TEST_F(KestruneDocTest, DeleteContentsUnjoinsAMacroThatWrapsTheDrawing) {
  ASSERT_TRUE(m_doc.OnNewDocument());
  CLogicSymbol* pIn = AddSymbol(*m_doc.Circuit(), KIND_CNCT_CODE, 91, 76);
  CLogicSymbol* pOut = AddSymbol(*m_doc.Circuit(), KIND_CNCT_CODE, 213, 76);
  AddLink(*m_doc.Circuit(), pIn->Outputs()[0].get(), pOut->Inputs()[0].get());
  m_doc.TakeMacro(
      MacroAroundDrawing(m_doc, RECT{0, 0, 300, 200}, {pIn->Inputs()[0].get()}, {pOut->Outputs()[0].get()}));
  const CDataModel* pCircuit = m_doc.Circuit().get();

  m_doc.DeleteContents();

  EXPECT_EQ(m_doc.Circuit().get(), pCircuit);
  EXPECT_TRUE(m_doc.Circuit()->GetSymbols().empty());
  EXPECT_TRUE(m_doc.MacroSymbol()->m_interfaceLinks.empty());
  EXPECT_TRUE(m_doc.IsMacroMode());
  // Running the macro now touches only what still exists (the sanitizer build watches).
  m_doc.MacroSymbol()->Inputs()[0]->m_nValue = 1;
  m_doc.MacroSymbol()->Evaluate();
  EXPECT_EQ(m_doc.MacroSymbol()->Outputs()[0]->m_nValue, 0);
}

TEST(KestruneDocTemplateTest, FilterExtensionComesFromTheTemplateAndTheRestFromString128) {
  CKestruneDocTemplate docTemplate;
  std::string text;
  ASSERT_TRUE(docTemplate.GetDocString(text, CKestruneDocTemplate::filterExt));
  EXPECT_EQ(text, ".?tc");
  EXPECT_EQ(docTemplate.GetFilterPattern(), "*.?tc");
  docTemplate.m_strFilterExt = ".mtc";
  ASSERT_TRUE(docTemplate.GetDocString(text, CKestruneDocTemplate::filterExt));
  EXPECT_EQ(text, ".mtc");
  ASSERT_TRUE(docTemplate.GetDocString(text, CKestruneDocTemplate::docName));
  EXPECT_EQ(text, "Nuevo");
  ASSERT_TRUE(docTemplate.GetDocString(text, CKestruneDocTemplate::filterName));
  EXPECT_EQ(text, "Archivos de Kestrune");
  ASSERT_TRUE(docTemplate.GetDocString(text, CKestruneDocTemplate::regFileTypeId));
  EXPECT_EQ(text, "Kestrune.Document");
}

}  // namespace
