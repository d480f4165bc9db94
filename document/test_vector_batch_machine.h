// The batch engine as the vectors runner's machine: 64 rows at once on a circuit without
// feedback, or one row in every lane on a circuit that keeps state. It runs on its own
// copy of the circuit's values: the circuit itself is left as it was.
#pragma once

#include <memory>
#include <vector>

#include "document/test_vector_machine.h"
#include "model/batch_engine.h"
#include "model/batch_program.h"

class CBatchVectorMachine : public CVectorMachine {
 public:
  // Null when the circuit cannot be compiled, or an input is not one of its sources.
  static std::unique_ptr<CBatchVectorMachine> Make(const CDataModel& circuit,
                                                   const std::vector<CVectorInputBit>& inputs,
                                                   const std::vector<const CLogicContact*>& outputs);

  int Lanes() const override { return 64; }
  bool HoldsState() const override { return m_bHoldsState; }
  void SetInput(size_t nInput, uint64_t nLanes) override { m_engine.SetSourceBit(m_inputBits[nInput], nLanes); }
  uint64_t ReadOutput(size_t nOutput) const override;
  uint64_t Settle() override;
  void KeepLane(int nLane) override { m_engine.SpreadLane(nLane, ~uint64_t{0}); }

 private:
  CBatchVectorMachine(std::unique_ptr<CBatchProgram> pProgram, bool bHoldsState);

  std::unique_ptr<CBatchProgram> m_pProgram;
  CBatchEngine m_engine;
  bool m_bHoldsState;
  std::vector<size_t> m_inputBits;      // the engine's source bit of each input
  std::vector<uint32_t> m_outputSlots;  // the slot of each output; UINT32_MAX: a contact no step touches
  std::vector<uint64_t> m_constants;    // such a contact's value, in every lane
};
