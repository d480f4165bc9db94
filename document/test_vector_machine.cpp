/*
 * Runs a circuit for test vectors with the editor's own logic step, and holds the helpers that
 * look at a circuit's structure. The constructor gathers pointers to the contact values, macros
 * included, and works out the step bound and whether there is feedback. After that SetInput writes
 * into the source symbols, Settle steps until the gathered values stand still, and ReadOutput
 * looks at the contacts. Since the work is done on the circuit itself, its contacts must stay in
 * place while the machine is in use.
 */
#include "document/test_vector_machine.h"

#include <unordered_map>

#include "model/data_model.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_encoder4.h"
#include "symbols/symbol_encoder8.h"
#include "symbols/symbol_pulse.h"

namespace {

// A macro counts as one symbol plus everything inside it: two gates and a macro holding three
// symbols give 6.
size_t CountSymbols(const CDataModel& circuit) {
  size_t n = 0;
  for (const auto& pSymbol : circuit.GetSymbols()) {
    ++n;
    if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(pSymbol.get()); pMacro && pMacro->m_pInnerModel)
      n += CountSymbols(*pMacro->m_pInnerModel);
  }
  return n;
}

// Stores addresses, not values, so one walk is enough for repeated comparisons. The pointers hold
// only as long as the contacts exist.
void CollectValues(const CDataModel& circuit, std::vector<const int32_t*>& values) {
  for (const auto& pSymbol : circuit.GetSymbols()) {
    for (const auto& pContact : pSymbol->Inputs()) values.push_back(&pContact->m_nValue);
    for (const auto& pContact : pSymbol->Outputs()) values.push_back(&pContact->m_nValue);
    if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(pSymbol.get()); pMacro && pMacro->m_pInnerModel)
      CollectValues(*pMacro->m_pInnerModel, values);
  }
}

// Symbols as nodes, links as edges from the source's symbol to the target's; a macro is
// one node whose every output depends on every input, which is enough to find a loop
// through it, and its inside is looked at on its own.
bool HasCycle(const CDataModel& circuit) {
  const SymbolList& symbols = circuit.GetSymbols();
  // Links name contacts, while the search works on symbols, so each contact is mapped to the index
  // of its symbol first.
  std::unordered_map<const CLogicContact*, size_t> ownerOf;
  for (size_t s = 0; s < symbols.size(); ++s) {
    for (const auto& pContact : symbols[s]->Inputs()) ownerOf[pContact.get()] = s;
    for (const auto& pContact : symbols[s]->Outputs()) ownerOf[pContact.get()] = s;
    if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(symbols[s].get()); pMacro && pMacro->m_pInnerModel)
      if (HasCycle(*pMacro->m_pInnerModel)) return true;
  }
  std::vector<std::vector<size_t>> next(symbols.size());
  for (const auto& pLink : circuit.GetLinks()) {
    const auto from = ownerOf.find(pLink->m_pSource);
    const auto to = ownerOf.find(pLink->m_pTarget);
    // A link with an end that belongs to no symbol of this circuit adds no edge.
    if (from != ownerOf.end() && to != ownerOf.end()) next[from->second].push_back(to->second);
  }
  // Iterative depth-first search: 0 unseen, 1 on the path, 2 done.
  std::vector<uint8_t> state(symbols.size(), 0);
  std::vector<std::pair<size_t, size_t>> stack;
  for (size_t start = 0; start < symbols.size(); ++start) {
    if (state[start] != 0) continue;
    stack.push_back({start, 0});
    state[start] = 1;
    while (!stack.empty()) {
      // These are references into the stack, so neither may be used after the push_back or
      // pop_back below.
      auto& [node, nEdge] = stack.back();
      if (nEdge < next[node].size()) {
        // The edge index moves on before the descent, so that the search resumes at the next edge
        // when it comes back to this node.
        const size_t to = next[node][nEdge++];
        // Reaching a node that is still on the path closes a loop; a symbol linked to itself is
        // caught here too. A node in state 2 is skipped, since no loop was found through it.
        if (state[to] == 1) return true;
        if (state[to] == 0) {
          state[to] = 1;
          stack.push_back({to, 0});
        }
      } else {
        state[node] = 2;
        stack.pop_back();
      }
    }
  }
  return false;
}

// Compares symbols pairwise by position, so two circuits with the same symbols in another order
// count as different. Links are not compared.
bool SameShape(const CDataModel& a, const CDataModel& b) {
  if (a.GetSymbols().size() != b.GetSymbols().size()) return false;
  for (size_t s = 0; s < a.GetSymbols().size(); ++s) {
    const CLogicSymbol& x = *a.GetSymbols()[s];
    const CLogicSymbol& y = *b.GetSymbols()[s];
    if (x.Kind() != y.Kind() || x.Inputs().size() != y.Inputs().size() || x.Outputs().size() != y.Outputs().size())
      return false;
    const auto* pX = dynamic_cast<const CMacroSymbol*>(&x);
    const auto* pY = dynamic_cast<const CMacroSymbol*>(&y);
    if ((pX == nullptr) != (pY == nullptr)) return false;
    if (pX != nullptr && (pX->m_pInnerModel == nullptr) != (pY->m_pInnerModel == nullptr)) return false;
    if (pX != nullptr && pX->m_pInnerModel && !SameShape(*pX->m_pInnerModel, *pY->m_pInnerModel)) return false;
  }
  return true;
}

// Needs two circuits that SameShape has accepted: it indexes both lists alike and casts the target
// symbol without a check, going by the source's type.
void CopyState(const CDataModel& from, CDataModel& to) {
  for (size_t s = 0; s < from.GetSymbols().size(); ++s) {
    const CLogicSymbol& x = *from.GetSymbols()[s];
    CLogicSymbol& y = *to.GetSymbols()[s];
    for (size_t i = 0; i < x.Inputs().size(); ++i) y.Inputs()[i]->m_nValue = x.Inputs()[i]->m_nValue;
    for (size_t i = 0; i < x.Outputs().size(); ++i) y.Outputs()[i]->m_nValue = x.Outputs()[i]->m_nValue;
    if (const auto* pData = dynamic_cast<const CSymbol_DATA*>(&x)) {
      static_cast<CSymbol_DATA&>(y).m_nBit = pData->m_nBit;
    } else if (const auto* pPulse = dynamic_cast<const CSymbol_PULSE*>(&x)) {
      static_cast<CSymbol_PULSE&>(y).m_nState = pPulse->m_nState;
      static_cast<CSymbol_PULSE&>(y).m_nTicks = pPulse->m_nTicks;
    } else if (const auto* pDecoder = dynamic_cast<const CSymbolDECODER4*>(&x)) {
      static_cast<CSymbolDECODER4&>(y).m_nNumber = pDecoder->m_nNumber;
    } else if (const auto* pEncoder4 = dynamic_cast<const CSymbolENCODER4*>(&x)) {
      static_cast<CSymbolENCODER4&>(y).m_nNumber = pEncoder4->m_nNumber;
    } else if (const auto* pEncoder8 = dynamic_cast<const CSymbolENCODER8*>(&x)) {
      static_cast<CSymbolENCODER8&>(y).m_nNumber = pEncoder8->m_nNumber;
    } else if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(&x); pMacro && pMacro->m_pInnerModel) {
      CopyState(*pMacro->m_pInnerModel, *static_cast<CMacroSymbol&>(y).m_pInnerModel);
    }
  }
}

}  // namespace

bool CopyCircuitState(const CDataModel& from, CDataModel& to) {
  // The whole shape is checked before the first write, so a refusal leaves the target untouched.
  if (!SameShape(from, to)) return false;
  CopyState(from, to);
  return true;
}

// Six symbols, those inside macros included, give 2 * 6 + 16 = 28 steps; even an empty circuit
// gets 16.
size_t SettleBound(const CDataModel& circuit) { return 2 * CountSymbols(circuit) + 16; }

bool CircuitHasFeedback(const CDataModel& circuit) { return HasCycle(circuit); }

CEditorVectorMachine::CEditorVectorMachine(CDataModel& circuit, std::vector<CVectorInputBit> inputs,
                                           std::vector<const CLogicContact*> outputs)
    : m_circuit(circuit),
      m_inputs(std::move(inputs)),
      m_outputs(std::move(outputs)),
      m_nBound(SettleBound(circuit)),
      m_bHoldsState(CircuitHasFeedback(circuit)) {
  CollectValues(circuit, m_values);
  // Sized once here, so that Settle can fill it by index at each step.
  m_before.resize(m_values.size());
}

void CEditorVectorMachine::SetSourceBit(CLogicSymbol& symbol, int nBit, bool bHigh) {
  if (auto* pData = dynamic_cast<CSymbol_DATA*>(&symbol)) {
    pData->m_nBit = bHigh ? 1 : 0;
  } else if (auto* pPulse = dynamic_cast<CSymbol_PULSE*>(&symbol)) {
    pPulse->m_nState = bHigh ? 1 : 0;
  } else if (auto* pDecoder = dynamic_cast<CSymbolDECODER4*>(&symbol)) {
    // A number out of range (only from a file) drives nothing; a bit set here makes it a number.
    int32_t nNumber = pDecoder->m_nNumber & 0xF;
    if (pDecoder->m_nNumber < 0 || pDecoder->m_nNumber > 15) nNumber = 0;
    // Masking keeps the shift within the number's four bits. From 5 (0101), setting bit 1 gives 7
    // and clearing bit 0 gives 4; from 20, which counts as 0, setting bit 1 gives 2.
    const int32_t nMask = int32_t{1} << (nBit & 3);
    pDecoder->m_nNumber = bHigh ? (nNumber | nMask) : (nNumber & ~nMask);
  }
}

void CEditorVectorMachine::SetInput(size_t nInput, uint64_t nLanes) {
  // An index out of range or an input without a symbol is ignored. Only lane 0 of the word is used
  // below.
  if (nInput >= m_inputs.size() || m_inputs[nInput].m_pSymbol == nullptr) return;
  SetSourceBit(*m_inputs[nInput].m_pSymbol, m_inputs[nInput].m_nBit, (nLanes & 1) != 0);
}

uint64_t CEditorVectorMachine::ReadOutput(size_t nOutput) const {
  // Any value other than zero reads as high, and an index out of range reads as low.
  return nOutput < m_outputs.size() && m_outputs[nOutput]->m_nValue != 0 ? 1 : 0;
}

// A step that leaves the contact values as they were ends the run, so a settled circuit still
// costs one step. Only contacts are compared, not the counters inside symbols.
uint64_t CEditorVectorMachine::Settle() {
  for (size_t nStep = 0; nStep < m_nBound; ++nStep) {
    for (size_t i = 0; i < m_values.size(); ++i) m_before[i] = *m_values[i];
    m_circuit.RunLogicStep();
    bool bChanged = false;
    for (size_t i = 0; i < m_values.size() && !bChanged; ++i) bChanged = m_before[i] != *m_values[i];
    if (!bChanged) return 0;
  }
  // The bound was used up and the last step still changed something: bit 0 marks the single lane
  // as unsettled.
  return 1;
}
