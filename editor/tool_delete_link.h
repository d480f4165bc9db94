// The link deletion tool (palette "Suprime Conexión"): each click deletes the link that
// feeds the input under the cursor.
//
// Mode: MODE_DELETE_LINK.
#pragma once

#include "editor/view_tool.h"

class CLogicContact;
class CToolHost;

// An input is within reach of a deletion click when it is strictly closer than this.
constexpr unsigned LINK_DELETE_RADIUS = 10;

class CDeleteLinkTool : public CViewTool {
 public:
  explicit CDeleteLinkTool(CToolHost& host) : m_host(host) {}

  int GetMode() const override { return MODE_DELETE_LINK; }
  void OnLButtonDown(UINT nFlags, POINT point) override;
  bool OnSetCursor() override;

 private:
  // The link feeding the input, if any, leaves the circuit: the tool's edit.
  void DeleteLinkOf(CLogicContact* pInput);

  CToolHost& m_host;
};
