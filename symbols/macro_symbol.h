#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/data_model.h"
#include "model/logic_symbol.h"

// A whole circuit packaged as one 90 x 90 symbol. The free contactors of the inner
// circuit are its pins: each outer contact is joined to the contactor contact it stands
// for by an interface link that only the macro knows. Each step copies the outer inputs
// in, lets the inner circuit run five passes, and shows the results on the outer outputs.
class CMacroSymbol : public CLogicSymbol {
  DECLARE_SERIAL(CMacroSymbol)
 public:
  static constexpr int kInnerPasses = 5;
  // How many macros may sit inside one another, the outermost counted. Every macro runs
  // its five passes within each pass of the macro around it, so the innermost circuit of
  // a macro nested d deep runs 5^d times per logic step: 390 625 times at 8, which a
  // small circuit still does within the step's 100 ms, while a handful more levels would
  // stop the simulator (5^20 at 20) long before the archive's own record nesting limit
  // is reached. Files holding deeper macros are refused, and no editing makes one.
  static constexpr int kMaxMacroNesting = 8;

  std::string m_strName;         // at most 8 characters when typed
  std::string m_strDescription;  // at most 32 characters when typed
  RECT m_rcFrame{};              // frame around the inner circuit, in its own coordinates
  // Inputs first (outer input -> contactor input), in input order, then outputs
  // (contactor output -> outer output), in output order.
  LinkList m_interfaceLinks;
  // The document's own macro shares the drawing it was made from; placed copies own theirs.
  std::shared_ptr<CDataModel> m_pInnerModel;

  CMacroSymbol();  // serial construction: centred at (100, 100), no contacts, no circuit
  // Pins for the given contactor contacts; the caller then sets name, description and circuit.
  CMacroSymbol(const std::vector<CLogicContact*>& innerInputs, const std::vector<CLogicContact*>& innerOutputs,
               const RECT& frame);
  // Deep copy: its own inner circuit, with interface links joined to the copied contacts.
  CMacroSymbol(const CMacroSymbol& other);
  ~CMacroSymbol() override;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CMacroSymbol>(*this); }
  void Draw(CDC* pDC) override;
  void Evaluate() override;
  bool DescribeStep(CBatchStepBuilder& builder) const override;
  const CSymbolKindInfo* KindInfo() const override;
  void GetBodyRect(RECT& rc) const override { rc = m_rcBounds; }
  void DescribeFields(CSymbolFieldSink& sink) const override;

  // The copy made whenever a macro is placed or copied in the editor: written to an
  // in-memory archive and read back, outer contacts cleared.
  static std::unique_ptr<CMacroSymbol> DuplicateMacro(const CMacroSymbol& source);
  // Every outer contact back to low and free of links; the inner circuit keeps its values.
  void ResetOuterContacts();
  // Forgets the interface links that reach into the given inner symbol. The document
  // calls it before deleting a symbol from a drawing its macro still wraps, so that no
  // link is left pointing at a contact that no longer exists.
  void DropInterfaceLinksOf(const CLogicSymbol& innerSymbol);

  // The name of the pin that an outer contact is: the name of the signal (a probe the user
  // named, model/circuit_signals.h) on the inner contactor it is joined to; empty when that
  // contactor has none, or the contact is no pin of this macro.
  std::string PinName(const CLogicContact* pOuter) const;
  // The inner contactor a pin joins; null when none.
  const CLogicSymbol* PinContactor(const CLogicContact* pOuter) const;

  // Vertical offset of the i-th of n pins; beyond the eight-pin column the pins keep the
  // 10-pixel pitch, centred on the symbol.
  static int PinOffset(int n, int i);

 private:
  bool IsOwnOrInnerContact(const CLogicContact* pContact) const;
};

// How many macros deep a circuit goes: 0 without macros, 1 when its macros hold no
// macro, and so on. The walk goes no further down than kMaxMacroNesting + 1 levels, so
// anything deeper than the limit gives kMaxMacroNesting + 1.
int MacroNestingDepth(const CDataModel& circuit);
// The macro itself counted: one more than its inner circuit (1 without one).
int MacroNestingDepth(const CMacroSymbol& macro);
