/*
 * Adapts the batch engine to the vectors runner. Make compiles the circuit and translates the
 * caller's inputs and outputs once into engine source bits and slots, so that later calls are
 * plain index lookups. It gives null instead of a half-usable machine, which lets the caller fall
 * back to another one.
 */
#include "document/test_vector_batch_machine.h"

#include <cstdint>

#include "model/data_model.h"

std::unique_ptr<CBatchVectorMachine> CBatchVectorMachine::Make(const CDataModel& circuit,
                                                               const std::vector<CVectorInputBit>& inputs,
                                                               const std::vector<const CLogicContact*>& outputs) {
  std::string strProblem;
  std::unique_ptr<CBatchProgram> pProgram = CBatchProgram::Compile(circuit, strProblem);
  if (!pProgram) return nullptr;
  std::unique_ptr<CBatchVectorMachine> pMachine(
      new CBatchVectorMachine(std::move(pProgram), CircuitHasFeedback(circuit)));
  const std::vector<SBatchSource>& sources = pMachine->m_pProgram->Sources();
  for (const CVectorInputBit& input : inputs) {
    // Source bits are numbered across the sources in order. With widths 1, 4 and 1, bit 2 of the
    // second source is 1 + 2 = 3.
    size_t nFirstBit = 0;
    bool bFound = false;
    for (const SBatchSource& source : sources) {
      if (source.pSymbol == input.m_pSymbol) {
        if (input.m_nBit < 0 || input.m_nBit >= source.nWidth) return nullptr;
        pMachine->m_inputBits.push_back(nFirstBit + static_cast<size_t>(input.m_nBit));
        bFound = true;
        break;
      }
      nFirstBit += static_cast<size_t>(source.nWidth);
    }
    if (!bFound) return nullptr;
  }
  for (const CLogicContact* pContact : outputs) {
    pMachine->m_outputSlots.push_back(pMachine->m_pProgram->SlotOf(pContact));
    // The value is widened to all 64 lanes, so ReadOutput can return it in the same form as a
    // slot's lanes.
    pMachine->m_constants.push_back(pContact->m_nValue != 0 ? ~uint64_t{0} : 0);
  }
  pMachine->m_engine.LoadCircuitState();
  return pMachine;
}

// The engine is built from the member, because the parameter has already been moved from. This
// relies on m_pProgram being declared before m_engine.
CBatchVectorMachine::CBatchVectorMachine(std::unique_ptr<CBatchProgram> pProgram, bool bHoldsState)
    : m_pProgram(std::move(pProgram)), m_engine(*m_pProgram), m_bHoldsState(bHoldsState) {}

uint64_t CBatchVectorMachine::ReadOutput(size_t nOutput) const {
  const uint32_t nSlot = m_outputSlots[nOutput];
  return nSlot == UINT32_MAX ? m_constants[nOutput] : m_engine.Lanes(nSlot);
}

uint64_t CBatchVectorMachine::Settle() { return m_engine.Settle(~uint64_t{0}, m_engine.StepBound()).nOscillating; }
