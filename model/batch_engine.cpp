/*
 * Advances 64 copies of a compiled circuit together by running the program's operation list with
 * bitwise arithmetic on one word per slot. A caller loads a state, sets the source bits and calls
 * Settle, which repeats Step until the wanted lanes stop changing or the bound runs out. These
 * methods share m_values, so each continues from what the last one left. The program is held by
 * reference and must outlive the engine.
 */
#include "model/batch_engine.h"

#include <algorithm>

CBatchEngine::CBatchEngine(const CBatchProgram& program) : m_program(program), m_values(program.SlotCount(), 0) {
  size_t nLoops = 0;
  for (const SBatchOp& op : program.Ops())
    if (op.nCode == BATCH_LOOP) ++nLoops;
  // The number of loops bounds how deep they can nest; the extra entry is the stack's unused
  // bottom, as Step advances the pointer before storing.
  m_loopCounts.assign(nLoops + 1, 0);
  m_rewrittenBefore.assign(program.RewrittenSlots().size(), 0);
  LoadCircuitState();
}

void CBatchEngine::LoadCircuitState() {
  const std::vector<uint8_t>& initial = m_program.InitialValues();
  for (size_t i = 0; i < m_values.size(); ++i) m_values[i] = initial[i] != 0 ? ~0ull : 0ull;
}

void CBatchEngine::LoadLowState() {
  // Constants and source bits have a null contact; clearing them would lose the high constant and
  // the lanes' inputs.
  const std::vector<const CLogicContact*>& contacts = m_program.SlotContacts();
  for (size_t i = 0; i < m_values.size(); ++i)
    if (contacts[i] != nullptr) m_values[i] = 0;
}

void CBatchEngine::SpreadLane(int nFrom, uint64_t nMask) {
  for (uint64_t& v : m_values) {
    // With nFrom 2 and nMask 0xF0, a slot holding 0x04 becomes 0xF4.
    const uint64_t nBit = (v >> nFrom) & 1u;
    v = (v & ~nMask) | (nBit != 0 ? nMask : 0);
  }
}

uint64_t CBatchEngine::Step() {
  uint64_t* v = m_values.data();
  const uint32_t* operands = m_program.Operands().data();
  const SBatchOp* ops = m_program.Ops().data();
  const size_t nOps = m_program.Ops().size();
  uint32_t* pLoop = m_loopCounts.data();  // top of the stack of open loops
  // A step changes a lane when the lane's state at its end differs from its start: a
  // slot written once tells at its write, a slot written several times (which may go
  // and come back within the step) by its values before and after.
  const std::vector<uint32_t>& rewritten = m_program.RewrittenSlots();
  for (size_t k = 0; k < rewritten.size(); ++k) m_rewrittenBefore[k] = v[rewritten[k]];
  uint64_t nChanged = 0;
  const SBatchOp* pOp = nullptr;
  auto put = [&](uint32_t nOut, uint64_t nNew) {
    nChanged |= (v[nOut] ^ nNew) & (0 - static_cast<uint64_t>(pOp->bTracked));
    v[nOut] = nNew;
  };
  for (size_t i = 0; i < nOps; ++i) {
    const SBatchOp& op = ops[i];
    pOp = &op;
    switch (op.nCode) {
      case BATCH_COPY: put(op.nOut, v[op.nA]); break;
      case BATCH_NOT: put(op.nOut, ~v[op.nA]); break;
      case BATCH_AND2: put(op.nOut, v[op.nA] & v[op.nB]); break;
      case BATCH_NAND2: put(op.nOut, ~(v[op.nA] & v[op.nB])); break;
      case BATCH_OR2: put(op.nOut, v[op.nA] | v[op.nB]); break;
      case BATCH_NOR2: put(op.nOut, ~(v[op.nA] | v[op.nB])); break;
      case BATCH_XOR2: put(op.nOut, v[op.nA] ^ v[op.nB]); break;
      case BATCH_AND_N:
      case BATCH_NAND_N: {
        uint64_t r = ~0ull;
        for (uint32_t k = 0; k < op.nB; ++k) r &= v[operands[op.nA + k]];
        put(op.nOut, op.nCode == BATCH_AND_N ? r : ~r);
        break;
      }
      case BATCH_OR_N:
      case BATCH_NOR_N: {
        uint64_t r = 0;
        for (uint32_t k = 0; k < op.nB; ++k) r |= v[operands[op.nA + k]];
        put(op.nOut, op.nCode == BATCH_OR_N ? r : ~r);
        break;
      }
      case BATCH_LOOP: *++pLoop = op.nA; break;
      // A count of 5 jumps back at 4, 3, 2 and 1 and is popped at 0, so the body runs five times.
      // The ++i after the jump skips BATCH_LOOP, which would push its count again.
      case BATCH_END_LOOP:
        if (--*pLoop > 0)
          i = op.nA;  // back to the first operation after the loop's start
        else
          --pLoop;
        break;
      default: break;
    }
  }
  for (size_t k = 0; k < rewritten.size(); ++k) nChanged |= m_rewrittenBefore[k] ^ v[rewritten[k]];
  return nChanged;
}

CBatchSettling CBatchEngine::Settle(uint64_t nLanes, int nMaxSteps) {
  CBatchSettling result;
  while ((result.nSettled & nLanes) != nLanes && result.nSteps < nMaxSteps) {
    // A step depends on the slots alone, so a lane unchanged once stays put while others go on.
    // With nLanes 3, steps returning 2 and then 0 settle lane 0 first and lane 1 second.
    result.nSettled |= ~Step();
    ++result.nSteps;
  }
  result.nSettled &= nLanes;
  result.nOscillating = nLanes & ~result.nSettled;
  return result;
}

int CBatchEngine::StepBound() const {
  const size_t nBound = 2 * m_program.SymbolCount() + 16;
  return static_cast<int>(std::min<size_t>(nBound, 1u << 30));
}
