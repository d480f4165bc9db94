/*
 * Builds small circuits of test symbols and checks deleting, copying, listing unlinked connector
 * pins, and storing to and loading from bytes. Copies and loaded models are looked up by index,
 * since both keep the order of the original. A contact's m_nLinks has to agree with the links that
 * really end there, so many tests check it beside the link list. The loading tests either send a
 * model through its own bytes or use bytes written by hand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/model/model_fixtures.h"

namespace {

// gate (2 in, 1 out) whose output feeds two other gates; one more link feeds its input.
struct FanOutCircuit {
  // Must stay the first member: the symbol members below call AddSymbol(model, ...) in their
  // initialisers, and members are initialised in the order of declaration. That order also fixes
  // the indices used by the tests: pSource 0, pGate 1, pA 2, pB 3.
  CDataModel model;
  CTestSymbol* pSource = AddSymbol(model, KIND_DATA, 91, 76, 0, 1);
  CTestSymbol* pGate = AddSymbol(model, KIND_AND, 213, 76, 2, 1);
  CTestSymbol* pA = AddSymbol(model, KIND_NOT, 335, 76, 1, 1);
  CTestSymbol* pB = AddSymbol(model, KIND_NOT, 335, 178, 1, 1);
  FanOutCircuit() {
    // Join order gives the link indices: 0 is source to gate, 1 is gate to A, 2 is gate to B. The
    // gate's second input stays unlinked.
    Join(model, pSource->Outputs()[0].get(), pGate->Inputs()[0].get());
    Join(model, pGate->Outputs()[0].get(), pA->Inputs()[0].get());
    Join(model, pGate->Outputs()[0].get(), pB->Inputs()[0].get());
  }
};

TEST(DataModel, DeleteSymbolRemovesEveryLinkAtItsContactsAndLowersTheOtherEnds) {
  FanOutCircuit c;
  EXPECT_EQ(c.pGate->Outputs()[0]->m_nLinks, 2);
  // All three links touch the gate, so removing it empties the link list and each other end drops
  // from 1 to 0.
  EXPECT_TRUE(c.model.DeleteSymbol(c.pGate));
  EXPECT_TRUE(c.model.GetLinks().empty());
  EXPECT_EQ(c.model.GetSymbols().size(), 3u);
  EXPECT_EQ(c.pA->Inputs()[0]->m_nLinks, 0);
  EXPECT_EQ(c.pB->Inputs()[0]->m_nLinks, 0);
  EXPECT_EQ(c.pSource->Outputs()[0]->m_nLinks, 0);
}

TEST(DataModel, DeleteSymbolOfAForeignSymbolChangesNothing) {
  FanOutCircuit c;
  CTestSymbol stranger(KIND_AND, 0, 0, 2, 1);
  EXPECT_FALSE(c.model.DeleteSymbol(&stranger));
  EXPECT_FALSE(c.model.DeleteSymbol(nullptr));
  EXPECT_EQ(c.model.GetSymbols().size(), 4u);
  EXPECT_EQ(c.model.GetLinks().size(), 3u);
}

TEST(DataModel, DeleteLinksOfTouchesOnlyThatContactsLinks) {
  FanOutCircuit c;
  // Gate to B, remembered by address: once gate to A is gone it must move from index 2 to index 1.
  CLogicLink* pKept = c.model.GetLinks()[2].get();
  c.model.DeleteLinksOf(c.pA->Outputs()[0].get());  // no links
  EXPECT_EQ(c.model.GetLinks().size(), 3u);
  c.model.DeleteLinksOf(c.pA->Inputs()[0].get());
  ASSERT_EQ(c.model.GetLinks().size(), 2u);
  EXPECT_EQ(c.model.GetLinks()[1].get(), pKept);  // order kept
  EXPECT_EQ(c.pGate->Outputs()[0]->m_nLinks, 1);
  EXPECT_EQ(c.pA->Inputs()[0]->m_nLinks, 0);
  c.model.DeleteLinksOf(c.pGate->Outputs()[0].get());
  EXPECT_EQ(c.model.GetLinks().size(), 1u);
  EXPECT_EQ(c.pGate->Outputs()[0]->m_nLinks, 0);
}

TEST(DataModel, DeleteAllSymbolsLeavesAnEmptyUsableCircuit) {
  FanOutCircuit c;
  c.model.DeleteAllSymbols();
  EXPECT_TRUE(c.model.GetSymbols().empty());
  EXPECT_TRUE(c.model.GetLinks().empty());
  CTestSymbol* p = AddSymbol(c.model, KIND_NOT, 91, 76, 1, 1);
  c.model.RunLogicStep();
  EXPECT_EQ(p->Outputs()[0]->m_nValue, 1);
}

TEST(DataModel, CopyIsIndependentWithLinksRejoinedToTheCopiesContacts) {
  FanOutCircuit c;
  // Value and selection are set to 1 and TRUE so that the 0 and FALSE expected of the copy show
  // they are not carried over.
  c.pGate->Outputs()[0]->m_nValue = 1;
  c.model.GetLinks()[1]->m_bSelected = TRUE;
  CDataModel copy(c.model);
  ASSERT_EQ(copy.GetSymbols().size(), 4u);
  ASSERT_EQ(copy.GetLinks().size(), 3u);
  CLogicSymbol* pGate = copy.GetSymbols()[1].get();
  EXPECT_NE(pGate, c.pGate);
  // Ends are compared by address with the copy's own contacts: a link still pointing into the
  // original would tie the two circuits together.
  EXPECT_EQ(copy.GetLinks()[0]->m_pSource, copy.GetSymbols()[0]->Outputs()[0].get());
  EXPECT_EQ(copy.GetLinks()[0]->m_pTarget, pGate->Inputs()[0].get());
  EXPECT_EQ(copy.GetLinks()[1]->m_pSource, pGate->Outputs()[0].get());
  EXPECT_EQ(copy.GetLinks()[2]->m_pTarget, copy.GetSymbols()[3]->Inputs()[0].get());
  EXPECT_EQ(copy.GetLinks()[1]->m_bSelected, FALSE);
  EXPECT_EQ(pGate->Outputs()[0]->m_nLinks, 2);
  EXPECT_EQ(pGate->Inputs()[0]->m_nLinks, 1);
  EXPECT_EQ(pGate->Inputs()[1]->m_nLinks, 0);
  EXPECT_EQ(pGate->Outputs()[0]->m_nValue, 0);
  // Deleting from the copy leaves the original whole.
  copy.DeleteSymbol(pGate);
  EXPECT_EQ(c.model.GetLinks().size(), 3u);
  EXPECT_EQ(c.pGate->Outputs()[0]->m_nLinks, 2);
}

TEST(DataModel, CollectFreeConnectorsListsUnlinkedPinsOfContactorsInOrder) {
  CDataModel model;
  // pC1 ends with only its output linked, pC2 with only its input linked and pC3 with neither, so
  // the free inputs are those of pC1 and pC3 and the free outputs those of pC2 and pC3.
  CTestSymbol* pC1 = AddSymbol(model, KIND_CNCT, 91, 76, 1, 1);
  CTestSymbol* pGate = AddSymbol(model, KIND_NOT, 213, 76, 1, 1);
  CTestSymbol* pC2 = AddSymbol(model, KIND_CNCT, 91, 178, 1, 1);
  CTestSymbol* pC3 = AddSymbol(model, KIND_CNCT, 91, 280, 1, 1);
  Join(model, pGate->Outputs()[0].get(), pC2->Inputs()[0].get());
  Join(model, pC1->Outputs()[0].get(), pGate->Inputs()[0].get());

  std::vector<CLogicSymbol*> owners{pGate};  // the lists are appended to
  std::vector<CLogicContact*> contacts{nullptr};
  model.CollectFreeConnectorInputs(owners, contacts);
  EXPECT_EQ(owners, (std::vector<CLogicSymbol*>{pGate, pC1, pC3}));
  EXPECT_EQ(contacts, (std::vector<CLogicContact*>{nullptr, pC1->Inputs()[0].get(), pC3->Inputs()[0].get()}));

  owners.clear();
  contacts.clear();
  model.CollectFreeConnectorOutputs(owners, contacts);
  EXPECT_EQ(owners, (std::vector<CLogicSymbol*>{pC2, pC3}));
  EXPECT_EQ(contacts, (std::vector<CLogicContact*>{pC2->Outputs()[0].get(), pC3->Outputs()[0].get()}));
}

// --- Storing and loading ---

int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
  int32_t v;
  // Copied out because the address b.data() + at need not be aligned for an int32_t. Four bytes
  // from at onward must lie inside b.
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

size_t Find(const std::vector<uint8_t>& b, const std::string& s) {
  auto it = std::search(b.begin(), b.end(), s.begin(), s.end());
  return it == b.end() ? std::string::npos : static_cast<size_t>(it - b.begin());
}

// A selected link whose other end is not selected is left out: the stream never holds
// a contact outside the stored symbols.
TEST(DataModelStore, SelectionLeavesOutSelectedLinksThatLeaveIt) {
  FanOutCircuit c;
  // With all three links selected, only gate to A has both ends in the selection; source to gate
  // and gate to B each have one end outside.
  c.pGate->SetSelected(TRUE);
  c.pA->SetSelected(TRUE);
  for (auto& pLink : c.model.GetLinks()) pLink->m_bSelected = TRUE;
  const auto bytes = StoreSelectionOf(c.model);
  auto pLoaded = LoadModel(bytes);
  ASSERT_EQ(pLoaded->GetSymbols().size(), 2u);
  EXPECT_EQ(pLoaded->GetLinks().size(), 1u);
  // Counting back from the class name: 2 bytes of name length, 2 of schema, 2 of tag and 4 of the
  // count make 10.
  EXPECT_EQ(Int32At(bytes, Find(bytes, "CLogicLink") - 10), 1);  // the link count
}

TEST(DataModelStore, SelectionWithNothingSelectedWritesTwoZeroCounts) {
  FanOutCircuit c;
  EXPECT_EQ(StoreSelectionOf(c.model), (std::vector<uint8_t>(8, 0)));
}

TEST(DataModelStore, ASelectedLinkBetweenStoredSymbolsIsTwoBackReferences) {
  FanOutCircuit c;
  c.pGate->SetSelected(TRUE);
  c.pA->SetSelected(TRUE);
  c.model.GetLinks()[1]->m_bSelected = TRUE;  // gate -> A
  const auto bytes = StoreSelectionOf(c.model);
  EXPECT_EQ(Int32At(bytes, 0), 2);
  const size_t at = Find(bytes, "CLogicLink");
  ASSERT_NE(at, std::string::npos);
  // The link's own data start after the name. Its contacts were already written with their
  // symbols, so source and target are each just the index of an object seen before.
  const size_t body = at + std::strlen("CLogicLink");
  ASSERT_EQ(bytes.size(), body + 4);  // two 2-byte tags and nothing else
  for (size_t i : {body, body + 2}) {
    // Low byte first. 0 would be a null end and 0xFFFF the start of a class written out in full,
    // so neither may appear here.
    const int tag = bytes[i] | (bytes[i + 1] << 8);
    EXPECT_GE(tag, 1);
    EXPECT_LT(tag, 0x7FFF);
  }
  EXPECT_EQ(Int32At(bytes, at - 10), 1);  // link count, before tag/schema/length
}

TEST(DataModelStore, RoundTripKeepsValuesCountsAndJoinsLinksByIdentity) {
  FanOutCircuit c;
  c.pGate->Outputs()[0]->m_nValue = 1;
  c.pA->Inputs()[0]->m_nValue = 7;
  c.pA->Inputs()[0]->m_rcDot = RECT{1, 2, 3, 4};
  c.model.GetLinks()[0]->m_bSelected = TRUE;
  auto pLoaded = LoadModel(StoreModel(c.model));
  ASSERT_EQ(pLoaded->GetSymbols().size(), 4u);
  ASSERT_EQ(pLoaded->GetLinks().size(), 3u);
  CLogicSymbol* pGate = pLoaded->GetSymbols()[1].get();
  EXPECT_EQ(pGate->IsFloating(), FALSE);
  EXPECT_EQ(pGate->BitmapId(), 314);
  EXPECT_EQ(pGate->Pos(), c.pGate->Pos());
  EXPECT_EQ(pGate->Bounds(), c.pGate->Bounds());
  EXPECT_EQ(pGate->Outputs()[0]->m_nValue, 1);
  EXPECT_EQ(pGate->Outputs()[0]->m_nLinks, 2);
  EXPECT_EQ(pLoaded->GetSymbols()[2]->Inputs()[0]->m_nValue, 7);
  EXPECT_EQ(pLoaded->GetSymbols()[2]->Inputs()[0]->m_rcDot, (RECT{1, 2, 3, 4}));
  // Links 1 and 2 must both hold the very contact the gate owns: a link to an equal duplicate
  // would not see the gate's output change.
  EXPECT_EQ(pLoaded->GetLinks()[1]->m_pSource, pGate->Outputs()[0].get());
  EXPECT_EQ(pLoaded->GetLinks()[2]->m_pSource, pGate->Outputs()[0].get());
  EXPECT_EQ(pLoaded->GetLinks()[0]->m_bSelected, FALSE);
  pLoaded->RunLogicStep();  // every link is usable: 7 is overwritten by the gate's output
  EXPECT_EQ(pLoaded->GetSymbols()[2]->Inputs()[0]->m_nValue, 1);
}

TEST(DataModelStore, AContactIsThirtySixBytes) {
  CLogicContact contact;
  contact.m_nType = CONTACT_OUTPUT;
  contact.m_nValue = -1;
  contact.m_ptPos = POINT{1, 2};
  contact.m_nLinks = 3;
  contact.m_rcDot = RECT{4, 5, 6, 7};
  contact.m_bSelected = TRUE;
  CArchive ar(CArchive::store, TestRegistry());
  // Called directly and not through WriteObject, so the buffer holds the fields alone, without
  // class tag or name.
  contact.Serialize(ar);
  // In order: type, value, position x and y, link count, then the dot's left, top, right and
  // bottom. Nine fields of 4 bytes make 36; m_bSelected is not among them, which is why it reads
  // back FALSE.
  const std::vector<int32_t> fields = {2, -1, 1, 2, 3, 4, 5, 6, 7};
  ASSERT_EQ(ar.Buffer().size(), 36u);
  for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(Int32At(ar.Buffer(), 4 * i), fields[i]);

  CArchive in(CArchive::load, TestRegistry(), ar.Buffer());
  CLogicContact back;
  back.Serialize(in);
  EXPECT_EQ(back.m_nValue, -1);
  EXPECT_EQ(back.m_rcDot, (RECT{4, 5, 6, 7}));
  EXPECT_EQ(back.m_bSelected, FALSE);

  // 35 bytes: the first eight fields are whole and the last lacks one byte, so reading has to fail
  // on the dot's bottom.
  std::vector<uint8_t> shortBytes(ar.Buffer().begin(), ar.Buffer().end() - 1);
  CArchive truncated(CArchive::load, TestRegistry(), shortBytes);
  CLogicContact partial;
  try {
    partial.Serialize(truncated);
    FAIL() << "a short contact must not load";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

TEST(DataModelStore, LoadingKeepsTheMacroPictureAndGivesTextNone) {
  CDataModel model;
  AddSymbol(model, KIND_MACRO, 91, 76, 0, 0);
  AddSymbol(model, KIND_TEXT, 91, 178, 0, 0);
  auto pLoaded = LoadModel(StoreModel(model));
  // The serial constructor of the test class leaves 0; a macro keeps what it had.
  EXPECT_EQ(pLoaded->GetSymbols()[0]->BitmapId(), 0);
  EXPECT_EQ(pLoaded->GetSymbols()[0]->Kind(), KIND_MACRO);
  EXPECT_EQ(pLoaded->GetSymbols()[1]->BitmapId(), 0);
}

// A link whose other end is no symbol's contact: the contact is written in full inside
// the link and belongs to nothing in the loaded circuit.
TEST(DataModelStore, LinksToContactsOutsideTheCircuitAreDroppedOnLoading) {
  CLogicContact strayOutput, strayInput;  // outlive the circuit that links to them
  strayOutput.m_nType = CONTACT_OUTPUT;
  CDataModel model;
  CTestSymbol* pGateSymbol = AddSymbol(model, KIND_AND, 213, 76, 2, 1);
  CTestSymbol* pA = AddSymbol(model, KIND_NOT, 335, 76, 1, 1);
  Join(model, &strayOutput, pGateSymbol->Inputs()[0].get());
  Join(model, pGateSymbol->Outputs()[0].get(), pA->Inputs()[0].get());
  Join(model, pGateSymbol->Outputs()[0].get(), &strayInput);
  auto pLoaded = LoadModel(StoreModel(model));
  ASSERT_EQ(pLoaded->GetSymbols().size(), 2u);
  ASSERT_EQ(pLoaded->GetLinks().size(), 1u);  // gate -> A survives
  CLogicSymbol* pGate = pLoaded->GetSymbols()[0].get();
  EXPECT_EQ(pLoaded->GetLinks()[0]->m_pSource, pGate->Outputs()[0].get());
  EXPECT_EQ(pLoaded->GetLinks()[0]->m_pTarget, pLoaded->GetSymbols()[1]->Inputs()[0].get());
  // The stored counts included the dropped links at the surviving ends.
  EXPECT_EQ(pGate->Inputs()[0]->m_nLinks, 0);
  // Stored as 2; leaving out the link to strayInput makes it 1.
  EXPECT_EQ(pGate->Outputs()[0]->m_nLinks, 1);
  pLoaded->RunLogicStep();
}

// Bytes of a circuit that has one NOT-like symbol, then the given link section.
std::vector<uint8_t> OneSymbolThen(const std::vector<uint8_t>& links) {
  CDataModel model;
  AddSymbol(model, KIND_NOT, 91, 76, 1, 1);
  // Claims one link at each pin, as a circuit with a link from output to input would, so a test
  // can see whether loading lowers the count when that link is dropped.
  model.GetSymbols()[0]->Inputs()[0]->m_nLinks = 1;
  model.GetSymbols()[0]->Outputs()[0]->m_nLinks = 1;
  auto bytes = StoreModel(model);
  bytes.erase(bytes.end() - 4, bytes.end());  // drop the zero link count
  bytes.insert(bytes.end(), links.begin(), links.end());
  return bytes;
}

TEST(DataModelStore, LinksWithNullEndsAreDropped) {
  // Indices: 1 class CTestSymbol, 2 symbol, 3 class CLogicContact, 4 input, 5 output.
  std::vector<uint8_t> links = {1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 10, 0};
  // Before the name come the link count 1, the tag 0xFFFF for a class not met before, schema 0 and
  // the name's length, 10.
  for (char ch : std::string("CLogicLink")) links.push_back(static_cast<uint8_t>(ch));
  links.insert(links.end(), {5, 0, 0, 0});  // source: output, target: null
  auto pLoaded = LoadModel(OneSymbolThen(links));
  EXPECT_TRUE(pLoaded->GetLinks().empty());
  EXPECT_EQ(pLoaded->GetSymbols()[0]->Outputs()[0]->m_nLinks, 0);
  pLoaded->RunLogicStep();
}

TEST(DataModelStore, ATruncatedLinkListFailsWithoutLeavingAnUnsafeLink) {
  std::vector<uint8_t> links = {2, 0, 0, 0, 0xFF, 0xFF, 0, 0, 10, 0};
  for (char ch : std::string("CLogicLink")) links.push_back(static_cast<uint8_t>(ch));
  links.insert(links.end(), {5, 0, 4, 0});
  // 0x8006 is the high bit plus index 6, which the class CLogicLink took after the five entries of
  // the symbol; the last byte is half of a two-byte contact tag.
  links.insert(links.end(), {0x06, 0x80, 5});  // second link: cut short
  CDataModel model;
  {
    // Loads into a model that outlives the exception, so that what was read before the cut can be
    // looked at afterwards.
    CArchive ar(CArchive::load, TestRegistry(), OneSymbolThen(links));
    EXPECT_THROW(model.Serialize(ar), CArchiveException);
  }
  // The symbol and the whole first link stay. That link runs from output 5 to input 4 of the same
  // symbol, and the step carries a 1 along it.
  ASSERT_EQ(model.GetSymbols().size(), 1u);
  ASSERT_EQ(model.GetLinks().size(), 1u);
  model.RunLogicStep();
  EXPECT_EQ(model.GetSymbols()[0]->Inputs()[0]->m_nValue, 1);
}

TEST(DataModelStore, ANonSymbolInTheSymbolListIsABadClass) {
  std::vector<uint8_t> bytes = {1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 13, 0};
  for (char ch : std::string("CLogicContact")) bytes.push_back(static_cast<uint8_t>(ch));
  // A full contact body of 36 bytes follows, so running out of data cannot be what stops the
  // loading.
  bytes.insert(bytes.end(), 36, 0);
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  CDataModel model;
  CArchive ar(CArchive::load, TestRegistry(), bytes);
  try {
    model.Serialize(ar);
    FAIL() << "a contact is not a symbol";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
  EXPECT_TRUE(model.GetSymbols().empty());
}

}  // namespace
