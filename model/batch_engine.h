// Runs a compiled circuit (CBatchProgram) on 64 independent lanes at once: each slot is a
// 64-bit word, bit l belonging to lane l. One Step is the editor's logic step for every
// lane, with no virtual call and no allocation.
//
//   std::string strProblem;
//   auto pProgram = CBatchProgram::Compile(circuit, strProblem);
//   CBatchEngine engine(*pProgram);
//   engine.LoadCircuitState();                    // every lane as the circuit stands
//   engine.SetSourceBit(0, 0xF0F0...);             // the first source bit, per lane
//   CBatchSettling s = engine.Settle(~0ull, engine.StepBound());
//   uint64_t lanes = engine.Lanes(pProgram->SlotOf(pContact));
#pragma once

#include <cstdint>
#include <vector>

#include "model/batch_program.h"

// What Settle saw: the lanes that reached a step changing nothing, and those still changing
// when the bound ran out.
struct CBatchSettling {
  uint64_t nSettled = 0;
  uint64_t nOscillating = 0;
  int nSteps = 0;  // steps run
};

class CBatchEngine {
 public:
  explicit CBatchEngine(const CBatchProgram& program);

  const CBatchProgram& Program() const { return m_program; }

  // Every lane takes the circuit's values as they were compiled, the sources included.
  void LoadCircuitState();
  // Every contact low in every lane; the sources keep what they hold.
  void LoadLowState();
  // One source bit (SourceSlots order) per lane.
  void SetSourceBit(size_t nSourceBit, uint64_t nLanes) { m_values[m_program.SourceSlots()[nSourceBit]] = nLanes; }
  // Copies lane nFrom of every slot into the lanes of nMask.
  void SpreadLane(int nFrom, uint64_t nMask);

  // One logic step in every lane; returns the lanes in which some value changed.
  uint64_t Step();
  // Steps until every lane of nLanes has had a step that changed nothing (a lane that
  // settled stays settled: its state no longer moves), or nMaxSteps steps have run.
  CBatchSettling Settle(uint64_t nLanes, int nMaxSteps);
  // The bound after which a lane still changing counts as oscillating: twice the symbols,
  // plus 16.
  int StepBound() const;

  uint64_t Lanes(uint32_t nSlot) const { return m_values[nSlot]; }
  void SetLanes(uint32_t nSlot, uint64_t nLanes) { m_values[nSlot] = nLanes; }
  const std::vector<uint64_t>& Values() const { return m_values; }

 private:
  const CBatchProgram& m_program;
  std::vector<uint64_t> m_values;
  std::vector<uint32_t> m_loopCounts;       // the remaining passes of each open loop
  std::vector<uint64_t> m_rewrittenBefore;  // the rewritten slots at the step's start
};
