// The delete tool (palette "Suprime Símbolo"): each click deletes the symbol under the
// cursor with every link of its contacts.
//
// Mode: MODE_DELETE_SYMBOL.
#pragma once

#include "editor/view_tool.h"

class CLogicSymbol;
class CToolHost;

class CDeleteSymbolTool : public CViewTool {
 public:
  explicit CDeleteSymbolTool(CToolHost& host) : m_host(host) {}

  int GetMode() const override { return MODE_DELETE_SYMBOL; }
  void OnLButtonDown(UINT nFlags, POINT point) override;
  bool OnSetCursor() override;

 private:
  // The symbol leaves the circuit: the tool's edit.
  void DeleteSymbol(CLogicSymbol* pSymbol);

  CToolHost& m_host;
};
