/*
 * Flattens a circuit into the operation list, slot table and source list that the batch engine
 * runs. CompileStep walks the symbols, and each one calls back into Gate, Source, CopyLinks or
 * RepeatSteps, which append operations through Emit; RepeatSteps calls CompileStep again for the
 * circuit inside a macro. Contacts get their slots on first use, whichever callback asks. Finish
 * has to come after the whole step is emitted, because only then is the number of writes per slot
 * known.
 */
#include "model/batch_program.h"

#include <climits>

#include "model/batch_step_builder.h"
#include "model/data_model.h"

// Turns each symbol's description of its step into operations, in the editor's order.
class CBatchCompiler final : public CBatchStepBuilder {
 public:
  // Seeds slots 0 and 1 as kLowSlot and kHighSlot. m_initial and m_slotContacts are indexed by
  // slot and must grow together.
  explicit CBatchCompiler(CBatchProgram& program) : m_program(program) {
    m_program.m_initial = {0, 1};
    m_program.m_slotContacts = {nullptr, nullptr};
  }

  // The editor's step: every symbol in list order, then every link in list order.
  bool CompileStep(const CDataModel& circuit) {
    for (const auto& pSymbol : circuit.GetSymbols()) {
      ++m_program.m_nSymbols;
      // Every contact has a slot, those no operation touches included (an unlinked input
      // holds its value): the analysis reads any of them.
      for (const auto& pInput : pSymbol->Inputs()) SlotOf(pInput.get());
      for (const auto& pOutput : pSymbol->Outputs()) SlotOf(pOutput.get());
      if (!pSymbol->DescribeStep(*this)) {
        m_strProblem = "a symbol of kind " + std::to_string(pSymbol->Kind()) + " cannot be analysed";
        return false;
      }
      // RepeatSteps returns nothing, so a failure inside a macro reaches the outer walk through
      // this flag.
      if (m_bFailed) return false;
    }
    // Links are copied after every symbol has been evaluated, so a gate's new output reaches the
    // inputs it is linked to only for the next step. When two links feed one input, the later one
    // wins.
    for (const auto& pLink : circuit.GetLinks()) Emit(BATCH_COPY, SlotOf(pLink->m_pTarget), SlotOf(pLink->m_pSource));
    return !m_bFailed;
  }

  const std::string& Problem() const { return m_strProblem; }

  void Gate(BatchGate gate, const CLogicSymbol& symbol) override {
    if (symbol.Outputs().empty()) return;
    const uint32_t nOut = SlotOf(symbol.Outputs().front().get());
    const ContactList& inputs = symbol.Inputs();
    const size_t n = inputs.size();
    // A missing input reads low, so Xor2 with a single input passes that input through.
    auto in = [&](size_t i) { return i < n ? SlotOf(inputs[i].get()) : CBatchProgram::kLowSlot; };
    switch (gate) {
      case BatchGate::And: return Combine(nOut, inputs, BATCH_COPY, BATCH_AND2, BATCH_AND_N, CBatchProgram::kHighSlot);
      case BatchGate::Nand: return Combine(nOut, inputs, BATCH_NOT, BATCH_NAND2, BATCH_NAND_N, CBatchProgram::kLowSlot);
      case BatchGate::Or: return Combine(nOut, inputs, BATCH_COPY, BATCH_OR2, BATCH_OR_N, CBatchProgram::kLowSlot);
      case BatchGate::Nor: return Combine(nOut, inputs, BATCH_NOT, BATCH_NOR2, BATCH_NOR_N, CBatchProgram::kHighSlot);
      case BatchGate::NotLast:
        if (n == 0) return Emit(BATCH_COPY, nOut, CBatchProgram::kHighSlot);
        return Emit(BATCH_NOT, nOut, in(n - 1));
      case BatchGate::Xor2: return Emit(BATCH_XOR2, nOut, in(0), in(1));
      case BatchGate::CopyFirst:
        if (n == 0) return;
        return Emit(BATCH_COPY, nOut, in(0));
    }
  }

  void Source(const CLogicSymbol& symbol, const std::vector<const CLogicContact*>& outputs, uint32_t nValue,
              int nWidth) override {
    // The constants fix the value at compile time, and no SBatchSource is recorded, so the
    // analysis is never offered this source.
    if (m_nDepth > 0) {
      // Inside a macro a source is out of the user's reach: it drives what it holds.
      for (size_t i = 0; i < outputs.size(); ++i)
        Emit(BATCH_COPY, SlotOf(outputs[i]), Bit(nValue, i) ? CBatchProgram::kHighSlot : CBatchProgram::kLowSlot);
      return;
    }
    SBatchSource source;
    source.pSymbol = &symbol;
    source.nKind = symbol.Kind();
    source.nWidth = nWidth;
    source.nValue = nValue;
    // Read before the first NewSlot below, so it is the index of bit 0. Nothing else takes a slot
    // in that loop, which keeps the bits consecutive: a decoder holding 5 gets four slots with 1,
    // 0, 1, 0.
    source.nFirstSlot = m_program.SlotCount();
    for (int i = 0; i < nWidth; ++i) {
      m_program.m_sourceSlots.push_back(NewSlot(nullptr, Bit(nValue, static_cast<size_t>(i))));
    }
    m_program.m_sources.push_back(source);
    // No operation writes the source slots, so a value set by the engine lasts from step to step
    // while these copies drive the outputs from it. Outputs beyond the width are driven low.
    for (size_t i = 0; i < outputs.size(); ++i) {
      const uint32_t nFrom =
          i < static_cast<size_t>(nWidth) ? source.nFirstSlot + static_cast<uint32_t>(i) : CBatchProgram::kLowSlot;
      Emit(BATCH_COPY, SlotOf(outputs[i]), nFrom);
    }
  }

  void CopyLinks(const std::vector<std::unique_ptr<CLogicLink>>& links) override {
    for (const auto& pLink : links) Emit(BATCH_COPY, SlotOf(pLink->m_pTarget), SlotOf(pLink->m_pSource));
  }

  void RepeatSteps(const CDataModel& inner, int nPasses) override {
    if (nPasses <= 0 || m_bFailed) return;
    // The matching BATCH_END_LOOP stores this index to find its way back. Both markers bypass Emit
    // because they write no slot and do not count as operations.
    const size_t nLoop = m_program.m_ops.size();
    m_program.m_ops.push_back({BATCH_LOOP, 0, 0, static_cast<uint32_t>(nPasses), 0});
    const uint64_t nOuterMultiplier = m_nMultiplier;
    // Nested passes multiply: a gate in a macro of 5 passes inside another of 5 adds 25 to the
    // operations per step.
    m_nMultiplier *= static_cast<uint64_t>(nPasses);
    ++m_nDepth;
    if (!CompileStep(inner)) m_bFailed = true;
    --m_nDepth;
    m_nMultiplier = nOuterMultiplier;
    m_program.m_ops.push_back({BATCH_END_LOOP, 0, 0, static_cast<uint32_t>(nLoop), 0});
  }

 private:
  // Shifting a 32-bit value by 32 or more is undefined, so higher bits read as 0.
  static bool Bit(uint32_t nValue, size_t i) { return i < 32 && ((nValue >> i) & 1u) != 0; }

  uint32_t NewSlot(const CLogicContact* pContact, bool bHigh) {
    const uint32_t nSlot = m_program.SlotCount();
    m_program.m_initial.push_back(bHigh ? 1 : 0);
    m_program.m_slotContacts.push_back(pContact);
    return nSlot;
  }

  uint32_t SlotOf(const CLogicContact* pContact) {
    auto [it, bNew] = m_program.m_slotOf.try_emplace(pContact, 0);
    // The 0 from try_emplace is a placeholder, replaced at once; NewSlot does not touch the map,
    // so the iterator stays valid.
    if (bNew) it->second = NewSlot(pContact, pContact->m_nValue != 0);
    return it->second;
  }

  void Emit(BatchOpCode nCode, uint32_t nOut, uint32_t nA, uint32_t nB = 0) {
    m_program.m_ops.push_back({nCode, 0, nOut, nA, nB});
    m_program.m_nOpsPerStep += m_nMultiplier;
    if (m_writes.size() <= nOut) m_writes.resize(nOut + 1, 0);
    m_writes[nOut] += m_nDepth > 0 ? 2 : 1;  // a loop writes more than once
  }

 public:
  // Marks the operations that are their slot's only write in a step.
  void Finish() {
    m_writes.resize(m_program.SlotCount(), 0);
    // An input fed by two links has a count of 2: both copies stay untracked and the slot joins
    // the rewritten list. The loop markers are skipped because their nOut of 0 is no write.
    for (SBatchOp& op : m_program.m_ops)
      if (op.nCode != BATCH_LOOP && op.nCode != BATCH_END_LOOP) op.bTracked = m_writes[op.nOut] == 1 ? 1 : 0;
    for (uint32_t nSlot = 0; nSlot < m_writes.size(); ++nSlot)
      if (m_writes[nSlot] > 1) m_program.m_rewrittenSlots.push_back(nSlot);
  }

 private:
  // A gate over any number of inputs: none gives the constant, one the single-input form,
  // two the two-input operation and more the n-input one.
  void Combine(uint32_t nOut, const ContactList& inputs, BatchOpCode nOne, BatchOpCode nTwo, BatchOpCode nMany,
               uint32_t nEmpty) {
    const size_t n = inputs.size();
    if (n == 0) return Emit(BATCH_COPY, nOut, nEmpty);
    if (n == 1) return Emit(nOne, nOut, SlotOf(inputs[0].get()));
    if (n == 2) return Emit(nTwo, nOut, SlotOf(inputs[0].get()), SlotOf(inputs[1].get()));
    // A gate's operands form one unbroken run: with 3 operands already stored, a four-input gate
    // gets nA 3 and nB 4.
    const uint32_t nFirst = static_cast<uint32_t>(m_program.m_operands.size());
    for (const auto& pInput : inputs) m_program.m_operands.push_back(SlotOf(pInput.get()));
    Emit(nMany, nOut, nFirst, static_cast<uint32_t>(n));
  }

  CBatchProgram& m_program;
  std::string m_strProblem;
  // How many macros enclose the circuit being compiled; 0 is the top level, where sources can be
  // set per row.
  int m_nDepth = 0;
  uint64_t m_nMultiplier = 1;
  bool m_bFailed = false;
  std::vector<uint32_t> m_writes;  // per slot: writes per step (2 for more than one)
};

// The program keeps raw pointers to the circuit's contacts and source symbols, so they serve only
// while the circuit lives unchanged. On failure the half-built program is dropped.
std::unique_ptr<CBatchProgram> CBatchProgram::Compile(const CDataModel& circuit, std::string& strProblem) {
  auto pProgram = std::make_unique<CBatchProgram>();
  CBatchCompiler compiler(*pProgram);
  if (!compiler.CompileStep(circuit)) {
    strProblem = compiler.Problem();
    return nullptr;
  }
  compiler.Finish();
  return pProgram;
}

// UINT32_MAX is no valid index, so a caller must test for it before passing the slot to the
// engine.
uint32_t CBatchProgram::SlotOf(const CLogicContact* pContact) const {
  auto it = m_slotOf.find(pContact);
  return it == m_slotOf.end() ? UINT32_MAX : it->second;
}
