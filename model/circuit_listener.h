#pragma once

#include <cstddef>
#include <memory>

class CDataModel;
class CLogicLink;
class CLogicSymbol;

// Told of every change a circuit goes through its own operations. What the simulation
// does to values (Evaluate, Propagate, Tick) and the selection flags are not changes of
// the circuit and are never told.
//
// Removals of several links or symbols at once (deleting a selection, the links of a
// contact) are told from the highest index down, so that putting them back in the
// reverse order of the calls restores every index.
class CCircuitListener {
 public:
  virtual ~CCircuitListener() = default;

  virtual void OnSymbolAdded(CLogicSymbol& /*symbol*/, size_t /*nIndex*/) {}
  // Before the symbol leaves the list; its links are already gone, each one told.
  virtual void OnSymbolRemoving(CLogicSymbol& /*symbol*/, size_t /*nIndex*/) {}
  // After it left the list. A listener that wants to keep the symbol (the undo history)
  // takes it out of pSymbol; otherwise it is destroyed once every listener was told.
  virtual void OnSymbolRemoved(std::unique_ptr<CLogicSymbol>& /*pSymbol*/, size_t /*nIndex*/) {}
  virtual void OnLinkAdded(CLogicLink& /*link*/, size_t /*nIndex*/) {}
  // Before the link leaves the list; the counts at its ends are still as they were.
  virtual void OnLinkRemoving(CLogicLink& /*link*/, size_t /*nIndex*/) {}
  virtual void OnSymbolMoved(CLogicSymbol& /*symbol*/, int /*dx*/, int /*dy*/) {}
  // Around a change of what a symbol stores besides its place: a label's text or format,
  // a pulse generator's interval, a decoder's value.
  virtual void OnSymbolChanging(CLogicSymbol& /*symbol*/) {}
  virtual void OnSymbolChanged(CLogicSymbol& /*symbol*/) {}
  // All of the circuit's contents are about to go or be replaced at once (cleared, read
  // anew, or the document turning to another circuit): every reference into it goes.
  virtual void OnCircuitReplacing(CDataModel& /*circuit*/) {}
};
