// What the canvas shows of a running circuit: every contact's value (a contact dot's
// colour, a link's colour, a display's digits) and every pulse generator's level. A
// step or tick that changes none of them needs no repaint.
#pragma once

#include <cstdint>
#include <vector>

class CDataModel;

class CShownValues {
 public:
  // Takes the circuit's values; true when they differ from those taken last (always the
  // first time, and after Forget).
  bool Take(const CDataModel& circuit);
  // The next Take reports a change whatever it finds (the picture was drawn from
  // something else: another circuit, an edit).
  void Forget() { m_bKnown = false; }

 private:
  std::vector<int32_t> m_values;
  std::vector<int32_t> m_scratch;
  bool m_bKnown = false;
};
