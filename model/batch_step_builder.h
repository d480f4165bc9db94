// How a symbol tells the batch compiler what its Evaluate does, in terms the batch engine
// runs on 64 rows at once. Each kind describes itself next to its own Evaluate
// (CLogicSymbol::DescribeStep), so that the engine learns every kind's rule without
// knowing the kinds, and the two rules are read side by side.
#pragma once

#include <cstdint>
#include <vector>

#include "model/logic_symbol.h"

class CDataModel;
class CLogicLink;

// The rules a gate's Evaluate may follow. Each writes 0 or 1 into the gate's first output
// (a gate read without outputs writes nothing).
enum class BatchGate : uint8_t {
  And,       // 1 when every input is high (1 without inputs)
  Nand,      // the inverse of And
  Or,        // 1 when any input is high (0 without inputs)
  Nor,       // the inverse of Or
  NotLast,   // the inverse of the last input (1 without inputs), as the inverter's loop leaves it
  Xor2,      // the first input XOR the second (a missing input reads low)
  CopyFirst  // the first input's value (nothing at all without an input)
};

class CBatchStepBuilder {
 public:
  virtual ~CBatchStepBuilder() = default;

  // The symbol's first output := the gate of its inputs.
  virtual void Gate(BatchGate gate, const CLogicSymbol& symbol) = 0;
  // A source: each contact of outputs (in order) := bit i of nValue. The analysis may set
  // the source per row: nWidth is how many bits it then takes (1 for a bit or a pulse, 4
  // for the decoder's number), bit 0 driving outputs[0].
  virtual void Source(const CLogicSymbol& symbol, const std::vector<const CLogicContact*>& outputs, uint32_t nValue,
                      int nWidth) = 0;
  // target := source for each link in order (a macro's pin links).
  virtual void CopyLinks(const std::vector<std::unique_ptr<CLogicLink>>& links) = 0;
  // The inner circuit's logic step, nPasses times over.
  virtual void RepeatSteps(const CDataModel& inner, int nPasses) = 0;
};
