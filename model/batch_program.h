// A circuit compiled for the batch engine: every contact of the circuit (those inside
// macros included) is a slot of 64 lanes, one bit per lane, and one logic step is a flat
// list of operations over the slots, in exactly the order the editor's step evaluates
// symbols and propagates links. A macro's five passes are a loop around its inner step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CDataModel;
class CLogicContact;
class CLogicSymbol;

enum BatchOpCode : uint8_t {
  BATCH_COPY,  // out := a
  BATCH_NOT,   // out := ~a
  BATCH_AND2,
  BATCH_NAND2,
  BATCH_OR2,
  BATCH_NOR2,
  BATCH_XOR2,
  BATCH_AND_N,  // over m_operands[a .. a + b)
  BATCH_NAND_N,
  BATCH_OR_N,
  BATCH_NOR_N,
  BATCH_LOOP,      // runs the operations up to its BATCH_END_LOOP a times
  BATCH_END_LOOP,  // a: the index of its BATCH_LOOP
};

struct SBatchOp {
  uint16_t nCode;
  // 1 when this is the only write of nOut in a step, so that it alone tells whether the
  // slot changed; a slot written more often (an input fed by two links, the inside of a
  // macro) is compared from the step's start to its end instead.
  uint16_t bTracked;
  uint32_t nOut;
  uint32_t nA;
  uint32_t nB;
};

// A source symbol of the top-level circuit (data bit, pulse generator, decoder), whose
// bits the analysis sets per row. Bit i of the source lives in slot nFirstSlot + i.
struct SBatchSource {
  const CLogicSymbol* pSymbol = nullptr;
  int nKind = 0;
  int nWidth = 0;       // 1, or 4 for a decoder
  uint32_t nValue = 0;  // what it holds now
  uint32_t nFirstSlot = 0;
};

class CBatchProgram {
 public:
  static constexpr uint32_t kLowSlot = 0;   // always low
  static constexpr uint32_t kHighSlot = 1;  // always high

  // Compiles the circuit as it stands. Null, with the reason in strProblem, when a symbol
  // does not describe its step (a kind the engine does not know).
  static std::unique_ptr<CBatchProgram> Compile(const CDataModel& circuit, std::string& strProblem);

  const std::vector<SBatchOp>& Ops() const { return m_ops; }
  const std::vector<uint32_t>& Operands() const { return m_operands; }
  // The slots written more than once per step (see SBatchOp::bTracked).
  const std::vector<uint32_t>& RewrittenSlots() const { return m_rewrittenSlots; }
  uint32_t SlotCount() const { return static_cast<uint32_t>(m_initial.size()); }
  // Every slot's value in the circuit now: 0 or 1 (any stored value but 0 is high).
  const std::vector<uint8_t>& InitialValues() const { return m_initial; }
  // The contact a slot stands for (null for the constants and the sources' bits).
  const std::vector<const CLogicContact*>& SlotContacts() const { return m_slotContacts; }
  // The slot of a contact of the circuit or of a macro inside it; UINT32_MAX when the
  // step never touches it.
  uint32_t SlotOf(const CLogicContact* pContact) const;
  const std::vector<SBatchSource>& Sources() const { return m_sources; }
  // Every source bit in order (sources in circuit order, each from bit 0 up): its slot.
  const std::vector<uint32_t>& SourceSlots() const { return m_sourceSlots; }
  // Symbols described, those inside macros counted once each.
  size_t SymbolCount() const { return m_nSymbols; }
  // Gate and copy operations one step runs, macro passes multiplied out.
  uint64_t OperationsPerStep() const { return m_nOpsPerStep; }

 private:
  friend class CBatchCompiler;
  std::vector<SBatchOp> m_ops;
  std::vector<uint32_t> m_operands;
  std::vector<uint32_t> m_rewrittenSlots;
  std::vector<uint8_t> m_initial;
  std::vector<const CLogicContact*> m_slotContacts;
  std::unordered_map<const CLogicContact*, uint32_t> m_slotOf;
  std::vector<SBatchSource> m_sources;
  std::vector<uint32_t> m_sourceSlots;
  size_t m_nSymbols = 0;
  uint64_t m_nOpsPerStep = 0;
};
