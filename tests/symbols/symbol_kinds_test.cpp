// The one table of symbol kinds: what each kind is called, shows and offers, read the way
// the editor, the file reader, the timing diagram and the command line read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/timing_recorder.h"
#include "resources/ids.h"
#include "symbols/symbol_kinds.h"
#include "symbols/symbol_not.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

// The expected facts about one kind, written out here instead of being taken from the registry, so
// a change in the registry shows up as a mismatch.
struct KindCase {
  int nKind;
  const char* lpszClass;
  const char* lpszShortName;
  UINT nPaletteCommand;        // 0: its tool carries no prototype
  const char* lpszDefaultRow;  // the first default row's name; "" none
  int nRowWidth;               // contacts that row samples
};

// The row count is compared with the registry's, so a new kind needs a row here as well. MACRO and
// TEXT have command 0 and the other twelve kinds a tool. Five kinds get a timing row by default,
// sampling 1, 4 or 8 contacts.
const std::vector<KindCase> kKinds = {
    {KIND_NOT, "CSymbol_NOT", "NOT", ID_TOOL_NOT, "", 0},
    {KIND_AND, "CSymbol_AND", "AND", ID_TOOL_AND, "", 0},
    {KIND_XOR, "CSymbol_XOR", "XOR", ID_TOOL_XOR, "", 0},
    {KIND_OR, "CSymbol_OR", "OR", ID_TOOL_OR, "", 0},
    {KIND_NAND, "CSymbol_NAND", "NAND", ID_TOOL_NAND, "", 0},
    {KIND_NOR, "CSymbol_NOR", "NOR", ID_TOOL_NOR, "", 0},
    {KIND_DATA, "CSymbol_DATA", "DATA", ID_TOOL_DATA, "D1", 1},
    {KIND_PULSE, "CSymbol_PULSE", "PULSE", ID_TOOL_PULSE, "P1", 1},
    {KIND_ENCODER4, "CSymbolENCODER4", "ENCODER4", ID_TOOL_ENCODER4, "E4-1", 4},
    {KIND_DECODER4, "CSymbolDECODER4", "DECODER4", ID_TOOL_DECODER4, "DEC1", 4},
    {KIND_ENCODER8, "CSymbolENCODER8", "ENCODER8", ID_TOOL_ENCODER8, "E8-1", 8},
    {KIND_MACRO, "CMacroSymbol", "MACRO", 0, "", 0},
    {KIND_CNCT, "CSymbol_CNCT", "CNCT", ID_TOOL_CONTACTOR, "", 0},
    {KIND_TEXT, "CLogicText", "TEXT", 0, "", 0},
};

TEST(SymbolKinds, EachKindHasItsClassNamesToolAndDefaultRow) {
  const CSymbolKindRegistry& kinds = KestruneSymbolKinds();
  ASSERT_EQ(kinds.Kinds().size(), kKinds.size());
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.lpszShortName);
    const CSymbolKindInfo* pKind = kinds.Find(c.nKind);
    ASSERT_NE(pKind, nullptr);
    EXPECT_STREQ(pKind->pClass->m_lpszClassName, c.lpszClass);
    // The pointers are compared and not the names: looking up the class by name and looking up the
    // kind must lead to the same runtime class.
    EXPECT_EQ(KestruneClassRegistry().Find(c.lpszClass), pKind->pClass);  // files name it so
    EXPECT_STREQ(kinds.ShortName(c.nKind), c.lpszShortName);

    // The prototype is requested before the branch because a kind without a tool has to answer
    // with null. Such a kind then skips the rest, which needs a symbol to place.
    std::unique_ptr<CLogicSymbol> pPrototype = CreateSymbolPrototype(c.nKind);
    if (c.nPaletteCommand == 0) {
      EXPECT_EQ(pPrototype, nullptr);
      continue;
    }
    EXPECT_EQ(kinds.FindPrototypeTool(c.nPaletteCommand), pKind);
    ASSERT_NE(pPrototype, nullptr);
    EXPECT_EQ(pPrototype->Kind(), c.nKind);
    EXPECT_EQ(pPrototype->GetRuntimeClass(), pKind->pClass);

    // Circuit and recorder are new for each kind, so numbering starts at 1, as in "DEC1" or
    // "E8-1", and rows of an earlier kind cannot be counted.
    CDataModel circuit;
    auto pPlaced = pPrototype->Clone();
    pPlaced->MoveTo(200, 200);
    circuit.AddSymbol(std::move(pPlaced));
    CTimingRecorder recorder;
    recorder.SyncWithCircuit(circuit);
    // A kind without a default row must leave the recorder empty, not add a row without a name.
    if (*c.lpszDefaultRow == '\0') {
      EXPECT_TRUE(recorder.Rows().empty());
    } else {
      ASSERT_EQ(recorder.Rows().size(), 1u);
      EXPECT_EQ(recorder.Row(0)->m_strName, c.lpszDefaultRow);
      EXPECT_EQ(recorder.Row(0)->Width(), c.nRowWidth);
    }
  }
}

TEST(SymbolKinds, TheTextAndMacroToolsAndOtherCommandsCarryNoPrototype) {
  const CSymbolKindRegistry& kinds = KestruneSymbolKinds();
  // In the table above, 0 marks a kind without a prototype. Looking up command 0 must therefore
  // give null and not the first kind marked that way.
  for (UINT nCommand : {0u, ID_TOOL_TEXT, ID_TOOL_MACRO, ID_TOOL_SELECT, ID_TOOL_LINK, ID_TOOL_PROBE})
    EXPECT_EQ(kinds.FindPrototypeTool(nCommand), nullptr) << nCommand;
  EXPECT_EQ(kinds.Find(0), nullptr);
  EXPECT_EQ(kinds.Find(-1), nullptr);
  EXPECT_EQ(kinds.Find(99), nullptr);
  // An unknown kind gives null from Find but a fallback word from ShortName, so the name can be
  // printed without a check.
  EXPECT_STREQ(kinds.ShortName(99), "SYMBOL");
}

// The row is the stored code's, whatever the class: a symbol's picture is its kind's.
TEST(SymbolKinds, ThePictureFollowsTheKindAndAMacroKeepsItsOwn) {
  // 4242 is not the picture of a kind in this table, so finding it afterwards shows that the
  // stored picture was left alone. That holds for MACRO and for the codes 0 and 99, which the
  // registry does not know. TEXT is different: its picture is replaced by 0.
  const std::vector<std::pair<int, int>> table = {{KIND_NOT, 316},
                                                  {KIND_AND, 314},
                                                  {KIND_XOR, 319},
                                                  {KIND_OR, 317},
                                                  {KIND_NAND, 315},
                                                  {KIND_NOR, 318},
                                                  {KIND_DATA, 323},
                                                  {KIND_PULSE, 332},
                                                  {KIND_ENCODER4, 324},
                                                  {KIND_DECODER4, 326},
                                                  {KIND_ENCODER8, 338},
                                                  {KIND_CNCT, 346},
                                                  {KIND_TEXT, 0},
                                                  {KIND_MACRO, 4242},
                                                  {0, 4242},
                                                  {99, 4242}};
  // An inverter as a file may store it, with any kind code and picture.
  struct CStoredNot : CSymbol_NOT {
    using CSymbol_NOT::m_nBitmapId;
    using CSymbol_NOT::m_nKind;
  };
  for (auto [nKind, nBitmap] : table) {
    CStoredNot s;
    s.m_nBitmapId = 4242;
    // The object stays a CSymbol_NOT while its code changes, so with KIND_AND it must show 314 and
    // not the inverter's 316. The stored picture is set beforehand to give the update something to
    // replace or keep.
    s.m_nKind = nKind;
    s.UpdateBitmapId();
    EXPECT_EQ(s.BitmapId(), nBitmap) << "kind " << nKind;
  }
}

TEST(SymbolKinds, ASymbolReadFromAFileShowsItsKindsPicture) {
  // Here the picture is checked after a real store and load instead of a direct call to
  // UpdateBitmapId. The prototype is written as it is, without being placed in a circuit first.
  CSymbol_NOT prototype(kPrototype);
  std::vector<uint8_t> bytes = StoreObject(prototype);
  auto pLoaded = LoadObject<CLogicSymbol>(bytes, RUNTIME_CLASS(CSymbol_NOT));
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(pLoaded->BitmapId(), 316);
}

}  // namespace
