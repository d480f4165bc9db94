// What runs a circuit for the vectors runner: inputs set, steps run until the circuit
// settles, outputs read. A machine may run several rows at once, one per lane (bit i of a
// lane word is lane i); a machine with one lane uses bit 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CDataModel;
class CLogicContact;
class CLogicSymbol;

// One input bit: a data bit or pulse generator (nBit 0), or a bit of a decoder source's number.
struct CVectorInputBit {
  CLogicSymbol* m_pSymbol = nullptr;
  int m_nBit = 0;
};

class CVectorMachine {
 public:
  virtual ~CVectorMachine() = default;
  virtual int Lanes() const = 0;
  // A circuit with feedback keeps state from row to row: its rows run one at a time.
  virtual bool HoldsState() const = 0;
  // Input nInput (as the machine was given them) takes bit i of nLanes in lane i.
  virtual void SetInput(size_t nInput, uint64_t nLanes) = 0;
  virtual uint64_t ReadOutput(size_t nOutput) const = 0;
  // Runs logic steps until a step changes nothing, at most SettleBound() of them. Returns
  // the lanes still changing when the bound was reached (0: every lane settled).
  virtual uint64_t Settle() = 0;
  // Every lane takes lane nLane's state: the run goes on from that row.
  virtual void KeepLane(int nLane) = 0;
};

// The steps a row may take to settle: twice the symbols (macros counted with everything
// inside them) and sixteen more.
size_t SettleBound(const CDataModel& circuit);
// True when some signal of the circuit (or of a macro inside it) feeds back to itself.
bool CircuitHasFeedback(const CDataModel& circuit);

// Copies what the simulation changes (every contact's value, pulse generators' levels and
// counts, encoders' numbers) and the inputs a vectors row sets (data bits, decoder numbers)
// from one circuit to another of the same shape, macros' insides included. False, and
// nothing copied, when the two differ in their symbols or contacts.
bool CopyCircuitState(const CDataModel& from, CDataModel& to);

// The editor's own step on the circuit itself, one lane: slow, but what the canvas shows.
class CEditorVectorMachine : public CVectorMachine {
 public:
  CEditorVectorMachine(CDataModel& circuit, std::vector<CVectorInputBit> inputs,
                       std::vector<const CLogicContact*> outputs);

  int Lanes() const override { return 1; }
  bool HoldsState() const override { return m_bHoldsState; }
  void SetInput(size_t nInput, uint64_t nLanes) override;
  uint64_t ReadOutput(size_t nOutput) const override;
  uint64_t Settle() override;
  void KeepLane(int /*nLane*/) override {}

  // Sets one input bit of a source symbol to a value.
  static void SetSourceBit(CLogicSymbol& symbol, int nBit, bool bHigh);

 private:
  CDataModel& m_circuit;
  std::vector<CVectorInputBit> m_inputs;
  std::vector<const CLogicContact*> m_outputs;
  std::vector<const int32_t*> m_values;  // every contact value of the circuit, macros' too
  std::vector<int32_t> m_before;
  size_t m_nBound;
  bool m_bHoldsState;
};
