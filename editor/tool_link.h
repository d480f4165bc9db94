// The link tool (palette "CONEXION"): a click on an output starts a link, a click on a free
// input completes it; meanwhile the cursor jumps onto contacts within reach and the link
// in progress follows the cursor.
//
// Modes: MODE_LINK_FROM (choosing the output), MODE_LINK_TO (choosing the input).
#pragma once

#include "editor/view_tool.h"

class CLogicContact;
class CToolHost;

// Wiring distances (a contact is within reach when it is strictly closer).
constexpr unsigned LINK_MAGNET_RADIUS = 6;
constexpr unsigned LINK_START_RADIUS = 4;
constexpr unsigned LINK_END_RADIUS = 10;

class CLinkTool : public CViewTool {
 public:
  explicit CLinkTool(CToolHost& host) : m_host(host) {}

  int GetMode() const override { return m_nMode; }
  void OnLButtonDown(UINT nFlags, POINT point) override;
  void OnMouseMove(UINT nFlags, POINT point) override;
  bool OnSetCursor() override;
  bool PaintOverlay(CCircuitPainter& painter, POINT ptCursor) override;
  void Cancel() override;
  void OnSymbolRemoving(const CLogicSymbol* pSymbol) override;

  const CLogicContact* GetLinkFrom() const { return m_pLinkFrom; }
  const CLogicContact* GetLinkTo() const { return m_pLinkTo; }

 private:
  void OnLinkFromButtonDown(POINT point);
  void OnLinkToButtonDown(POINT point);
  // The new link from m_pLinkFrom to the input joins the circuit: the tool's edit.
  void CompleteLink(CLogicContact* pInput);
  void PullCursorTo(POINT point);

  CToolHost& m_host;
  int m_nMode = MODE_LINK_FROM;
  CLogicContact* m_pLinkFrom = nullptr;  // output where the link being drawn starts
  CLogicContact* m_pLinkTo = nullptr;    // free input locked under the cursor
};
