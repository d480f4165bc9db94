// What the canvas shows of a running circuit: every contact's value (a contact dot's
// colour, a link's colour) and what each symbol shows of its own (a display's digits, a
// pulse generator's level). A step or tick that changes none of them needs no repaint,
// and one that changes a few needs only the area they cover.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/geometry.h"

class CDataModel;
class CLogicContact;

// What a step changed on the canvas, in drawing coordinates.
struct CShownChange {
  bool bAll = false;  // everything may have changed
  RECT rcArea{};      // otherwise this covers all that changed; empty: nothing did

  bool IsNothing() const { return !bAll && IsRectEmpty(rcArea); }
};

class CShownValues {
 public:
  // Takes the circuit's values and tells what changed since those taken last: the area of
  // every symbol with a changed value and of every link whose colour changed with it.
  // Everything the first time, after Forget, when the circuit no longer has the symbols
  // and contacts painted, and when a link's colour changed but its area is not known.
  CShownChange Take(const CDataModel& circuit);
  // The areas the circuit's links covered when it was painted, one a link in its order.
  void NoteLinkRoutes(std::vector<RECT> routes) { m_linkRoutes = std::move(routes); }
  // The next Take reports a change whatever it finds (the picture was drawn from
  // something else: another circuit, an edit).
  void Forget() { m_bKnown = false; }

 private:
  // What a step reads: each symbol's contacts' values (inputs, then outputs) and what else
  // it shows, with the contact each value is read from.
  struct CShownValue {
    const CLogicContact* pContact;  // null: the symbol's own shown state
    int32_t nValue;
  };
  std::vector<CShownValue> m_values;
  std::vector<CShownValue> m_scratch;
  std::vector<uint32_t> m_symbolEnds;  // where each symbol's values end in m_values
  std::vector<uint32_t> m_scratchEnds;
  std::vector<const CLogicContact*> m_changedInputs;
  std::vector<RECT> m_linkRoutes;
  bool m_bKnown = false;
};
