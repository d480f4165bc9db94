/*
 * Wraps a circuit in one symbol and ties its pins to contacts inside that circuit through
 * interface links. The links hold plain addresses, so copying, loading and editing must keep them
 * in agreement with the outer contacts and the inner circuit. Evaluate copies values along the
 * links and then runs the inner circuit, and DescribeStep records the same sequence for a batch.
 * Serialize also serves DuplicateMacro, which makes its copy by a round trip through memory. A
 * nesting limit bounds the work, as macros may contain macros.
 */
#include "symbols/macro_symbol.h"

#include "model/batch_step_builder.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "model/circuit_addition.h"
#include "model/circuit_signals.h"
#include "platform/archive.h"
#include "resources/ids.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_common.h"

IMPLEMENT_SERIAL(CMacroSymbol, CLogicSymbol, 0)

namespace {

constexpr int kHalfSize = 45;
constexpr POINT kStartCentre{100, 100};

// Sets the two ends and nothing else: the contacts' m_nLinks is left alone, so interface links are
// not counted there.
std::unique_ptr<CLogicLink> MakeLink(CLogicContact* pSource, CLogicContact* pTarget) {
  auto pLink = std::make_unique<CLogicLink>();
  pLink->m_pSource = pSource;
  pLink->m_pTarget = pTarget;
  return pLink;
}

LOGFONT MakeNameFont() {
  LOGFONT lf;
  lf.lfHeight = 14;
  lf.lfWidth = 6;
  lf.lfWeight = 500;
  lf.lfCharSet = 0;  // ANSI
  lf.lfFaceName = "calibri";
  return lf;
}

// Depth of the circuit, counted no further than nCeiling.
int NestingDepthUpTo(const CDataModel& circuit, int nCeiling) {
  int nDeepest = 0;
  for (const auto& pSymbol : circuit.GetSymbols()) {
    // Once the ceiling is reached, further symbols cannot change the answer. A ceiling of 0 stops
    // here before looking at any symbol, which is what ends the recursion.
    if (nDeepest >= nCeiling) break;
    const auto* pMacro = dynamic_cast<const CMacroSymbol*>(pSymbol.get());
    if (pMacro == nullptr) continue;
    // Each level down has one less to count. Three macros inside one another under a ceiling of 9
    // give 1 + (1 + (1 + 0)) = 3.
    const int nBelow = pMacro->m_pInnerModel ? NestingDepthUpTo(*pMacro->m_pInnerModel, nCeiling - 1) : 0;
    nDeepest = std::max(nDeepest, 1 + nBelow);
  }
  return std::min(nDeepest, nCeiling);
}

}  // namespace

int MacroNestingDepth(const CDataModel& circuit) {
  return NestingDepthUpTo(circuit, CMacroSymbol::kMaxMacroNesting + 1);
}

int MacroNestingDepth(const CMacroSymbol& macro) {
  constexpr int nCeiling = CMacroSymbol::kMaxMacroNesting + 1;
  // The macro itself uses up one level, so its circuit is searched with a ceiling one lower and
  // the highest answer is still kMaxMacroNesting + 1.
  return macro.m_pInnerModel ? 1 + NestingDepthUpTo(*macro.m_pInnerModel, nCeiling - 1) : 1;
}

int CMacroSymbol::PinOffset(int n, int i) {
  if (n <= kMaxColumnContacts) return ColumnOffset(n, i);
  // For 10 pins the first lies at -5 * 9 = -45 and the last at -45 + 90 = 45. With more pins the
  // column reaches past the symbol's half height of 45.
  return -5 * (n - 1) + 10 * i;
}

CMacroSymbol::CMacroSymbol() {
  m_nKind = KIND_MACRO;
  m_nBitmapId = IDB_MACRO;
  SetRect(&m_rcBounds, -kHalfSize, -kHalfSize, kHalfSize, kHalfSize);
  CLogicSymbol::Offset(kStartCentre.x, kStartCentre.y);
  m_bFloating = FALSE;
}

CMacroSymbol::CMacroSymbol(const std::vector<CLogicContact*>& innerInputs,
                           const std::vector<CLogicContact*>& innerOutputs, const RECT& frame) {
  m_nKind = KIND_MACRO;
  m_nBitmapId = IDB_MACRO;
  SetRect(&m_rcBounds, -kHalfSize, -kHalfSize, kHalfSize, kHalfSize);
  m_rcFrame = frame;

  const int n = static_cast<int>(innerInputs.size());
  for (int i = 0; i < n; ++i) {
    auto pOuter = std::make_unique<CLogicContact>();
    pOuter->m_nType = CONTACT_INPUT;
    pOuter->m_ptPos = POINT{m_ptPos.x + COLUMN_WIDE_INPUTS, m_ptPos.y + PinOffset(n, i)};
    // The link must take the address before the contact is moved into m_inputs, since pOuter is
    // null afterwards. The contact itself stays where it is, so the address remains good.
    m_interfaceLinks.push_back(MakeLink(pOuter.get(), innerInputs[i]));
    m_inputs.push_back(std::move(pOuter));
  }
  const int m = static_cast<int>(innerOutputs.size());
  for (int j = 0; j < m; ++j) {
    auto pOuter = std::make_unique<CLogicContact>();
    pOuter->m_nType = CONTACT_OUTPUT;
    pOuter->m_ptPos = POINT{m_ptPos.x + COLUMN_WIDE_OUTPUTS, m_ptPos.y + PinOffset(m, j)};
    m_interfaceLinks.push_back(MakeLink(innerOutputs[j], pOuter.get()));
    m_outputs.push_back(std::move(pOuter));
  }
  Offset(kStartCentre.x, kStartCentre.y);
  m_bFloating = FALSE;
}

CMacroSymbol::CMacroSymbol(const CMacroSymbol& other)
    : CLogicSymbol(other),
      m_strName(other.m_strName),
      m_strDescription(other.m_strDescription),
      m_rcFrame(other.m_rcFrame) {
  // Each contact of the source is matched with the one at the same place in the copy:
  // outer contacts by list position, inner ones by symbol and list position.
  std::map<const CLogicContact*, CLogicContact*> copyOf;
  // Stops at the shorter list, so a contact without a counterpart gets no entry in the map.
  auto matchLists = [&copyOf](const ContactList& from, const ContactList& to) {
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) copyOf[from[i].get()] = to[i].get();
  };
  matchLists(other.m_inputs, m_inputs);
  matchLists(other.m_outputs, m_outputs);
  if (other.m_pInnerModel) {
    m_pInnerModel = std::make_shared<CDataModel>(*other.m_pInnerModel);
    const SymbolList& from = other.m_pInnerModel->GetSymbols();
    const SymbolList& to = m_pInnerModel->GetSymbols();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
      matchLists(from[i]->Inputs(), to[i]->Inputs());
      matchLists(from[i]->Outputs(), to[i]->Outputs());
    }
  }
  // The links cannot be copied as they are, since their addresses belong to the source. A link is
  // rebuilt only when both ends have a counterpart; otherwise it is left out rather than pointed
  // at the other macro's contacts.
  for (const auto& pLink : other.m_interfaceLinks) {
    auto itSource = copyOf.find(pLink->m_pSource);
    auto itTarget = copyOf.find(pLink->m_pTarget);
    if (itSource != copyOf.end() && itTarget != copyOf.end())
      m_interfaceLinks.push_back(MakeLink(itSource->second, itTarget->second));
  }
}

// The links go first: they only point at contacts, which the circuit and the common
// part release afterwards.
CMacroSymbol::~CMacroSymbol() {
  m_interfaceLinks.clear();
  m_pInnerModel.reset();
}

// Compares addresses without reading through pContact. The search covers the symbols directly in
// the inner circuit and does not enter macros nested there, as an interface link reaches one level
// down only.
bool CMacroSymbol::IsOwnOrInnerContact(const CLogicContact* pContact) const {
  if (pContact == nullptr) return false;
  for (const auto& p : m_inputs)
    if (p.get() == pContact) return true;
  for (const auto& p : m_outputs)
    if (p.get() == pContact) return true;
  if (!m_pInnerModel) return false;
  for (const auto& pSymbol : m_pInnerModel->GetSymbols()) {
    for (const auto& p : pSymbol->Inputs())
      if (p.get() == pContact) return true;
    for (const auto& p : pSymbol->Outputs())
      if (p.get() == pContact) return true;
  }
  return false;
}

const CSymbolKindInfo* CMacroSymbol::KindInfo() const { return KindInfoOf(*this); }

void CMacroSymbol::DescribeFields(CSymbolFieldSink& sink) const {
  sink.Field("m_strName", m_strName);
  sink.Field("m_strDescription", m_strDescription);
  sink.Field("m_rcFrame", m_rcFrame);
  // A macro without a circuit is described as holding an empty one, so the sink gets an inner
  // circuit either way.
  const CDataModel empty;
  sink.InnerCircuit(m_pInnerModel ? *m_pInnerModel : empty, *this, m_interfaceLinks);
}

void CMacroSymbol::Serialize(CArchive& ar) {
  // The stream counts this macro and those around it. A reader stops at the first macro
  // too deep, before going any further down; a writer refuses to make a file that no
  // reader would take.
  if (ar.OpenObjectsOf(RUNTIME_CLASS(CMacroSymbol)) > kMaxMacroNesting)
    throw CArchiveException(CArchiveException::badFormat);
  SerializeCommonPart(*this, ar, KIND_MACRO);
  if (ar.IsStoring()) {
    ar.WriteString(m_strName);
    ar.WriteString(m_strDescription);
    ar.WriteRect(m_rcFrame);
    // A macro without a circuit still writes one, empty, so that what it writes reads back.
    // It outlives the archive, which keeps the address of every object it wrote.
    static const CDataModel emptyModel;
    ar.WriteObject(m_pInnerModel ? m_pInnerModel.get() : &emptyModel);
    ar << static_cast<int32_t>(m_interfaceLinks.size());
    for (const auto& pLink : m_interfaceLinks) ar.WriteObject(pLink.get());
  } else {
    m_strName = ar.ReadString();
    m_strDescription = ar.ReadString();
    ar.ReadRect(m_rcFrame);
    m_interfaceLinks.clear();
    // The circuit has to be read before the links, because IsOwnOrInnerContact looks for their
    // ends in it. The old links are cleared first, while the contacts of the previous circuit may
    // still be there.
    m_pInnerModel = ar.ReadOwnedObject<CDataModel>(RUNTIME_CLASS(CDataModel));
    int32_t k = 0;
    ar >> k;
    for (int32_t i = 0; i < k; ++i) {
      auto pLink = ar.ReadOwnedObject<CLogicLink>(RUNTIME_CLASS(CLogicLink));
      // Both ends must be contacts this macro holds, or the link could outlive them.
      if (!IsOwnOrInnerContact(pLink->m_pSource) || !IsOwnOrInnerContact(pLink->m_pTarget))
        throw CArchiveException(CArchiveException::badFormat);
      m_interfaceLinks.push_back(std::move(pLink));
    }
  }
}

void CMacroSymbol::Evaluate() {
  // Input and output links are all copied before the passes run. The outer outputs therefore
  // receive what the inner circuit held after the previous call, and a result worked out below
  // reaches the pins on the next one.
  for (const auto& pLink : m_interfaceLinks) pLink->Propagate();
  if (!m_pInnerModel) return;
  for (int nPass = 0; nPass < kInnerPasses; ++nPass) m_pInnerModel->RunLogicStep();
}

void CMacroSymbol::Draw(CDC* pDC) {
  CLogicSymbol::Draw(pDC);
  CDCStateGuard guard(pDC);
  pDC->SelectFont(MakeNameFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->TextOut(m_ptPos.x - 30, m_ptPos.y, m_strName);
}

// Objects and the circuit addition must be loaded in the order they were stored. The round trip
// passes through Serialize, so a source nested deeper than kMaxMacroNesting throws a
// CArchiveException instead of giving a copy.
std::unique_ptr<CMacroSymbol> CMacroSymbol::DuplicateMacro(const CMacroSymbol& source) {
  const CClassRegistry& registry = KestruneClassRegistry();
  CArchive store(CArchive::store, registry);
  store.WriteObject(&source);
  StoreCircuitAddition(store);
  CArchive load(CArchive::load, registry, store.Buffer());
  std::unique_ptr<CMacroSymbol> pCopy = load.ReadOwnedObject<CMacroSymbol>(RUNTIME_CLASS(CMacroSymbol));
  LoadCircuitAddition(load);
  // The outer contacts come back with the link counts and values of the source, whose outside
  // wiring the new macro does not have.
  pCopy->ResetOuterContacts();
  return pCopy;
}

void CMacroSymbol::ResetOuterContacts() {
  for (auto* pList : {&m_inputs, &m_outputs}) {
    for (auto& pContact : *pList) {
      pContact->m_nLinks = 0;
      pContact->m_nValue = 0;
    }
  }
}

// Works in two steps: the interface link leads from the pin to an inner contact, then the inner
// circuit is searched for the symbol that owns it. A pin whose link has been dropped gives null.
const CLogicSymbol* CMacroSymbol::PinContactor(const CLogicContact* pOuter) const {
  if (pOuter == nullptr || !m_pInnerModel) return nullptr;
  const CLogicContact* pInner = nullptr;
  for (const auto& pLink : m_interfaceLinks) {
    // An input pin is the source of its link and an output pin the target, so both ends are tried.
    if (pLink->m_pSource == pOuter) pInner = pLink->m_pTarget;
    if (pLink->m_pTarget == pOuter) pInner = pLink->m_pSource;
    if (pInner != nullptr) break;
  }
  if (pInner == nullptr) return nullptr;
  for (const auto& pSymbol : m_pInnerModel->GetSymbols()) {
    for (const ContactList* pList : {&pSymbol->Inputs(), &pSymbol->Outputs()})
      for (const auto& pContact : *pList)
        if (pContact.get() == pInner) return pSymbol.get();
  }
  return nullptr;
}

std::string CMacroSymbol::PinName(const CLogicContact* pOuter) const {
  const CLogicSymbol* pContactor = PinContactor(pOuter);
  // A contactor without marks skips the listing of the circuit's signals. A non-null contactor
  // also means that m_pInnerModel is set, so it can be dereferenced below.
  if (pContactor == nullptr || pContactor->GetSignalMarks().empty()) return {};
  for (const CCircuitSignal& signal : CircuitSignals(*m_pInnerModel))
    if (signal.pSymbol == pContactor) return signal.strName;
  return {};
}

// Reads the symbol's contact lists, so the symbol must still exist. The outer pins stay in place
// without a link; PinContactor then gives null for them and PinName an empty name.
void CMacroSymbol::DropInterfaceLinksOf(const CLogicSymbol& innerSymbol) {
  std::unordered_set<const CLogicContact*> contacts;
  for (const auto& p : innerSymbol.Inputs()) contacts.insert(p.get());
  for (const auto& p : innerSymbol.Outputs()) contacts.insert(p.get());
  std::erase_if(m_interfaceLinks, [&contacts](const std::unique_ptr<CLogicLink>& pLink) {
    return contacts.contains(pLink->m_pSource) || contacts.contains(pLink->m_pTarget);
  });
}

bool CMacroSymbol::DescribeStep(CBatchStepBuilder& builder) const {
  // Must keep the order and the number of passes of Evaluate, links first, or a batch run would
  // give other values than single steps.
  builder.CopyLinks(m_interfaceLinks);
  if (m_pInnerModel) builder.RepeatSteps(*m_pInnerModel, kInnerPasses);
  return true;
}
