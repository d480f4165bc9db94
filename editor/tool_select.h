// The selection tool (palette "Selección Punto"): a press on a symbol drags it (with Ctrl,
// a fresh copy of it), a press on empty canvas draws a band whose symbols become the
// selection, a press inside the selection frame drags the whole selection (with Ctrl, a
// copy of it). A press on a symbol outside the frame lets the selection go and drags
// that symbol; with Shift or Ctrl the symbol joins the selection, which it drags. A drop where bodies would touch is
// undone with a beep. A paste is a group copy carried without a button held: the mouse carries it, a click drops it.
//
// Modes: MODE_SELECT, and MODE_BAND while a band is drawn.
#pragma once

#include "document/undo_history.h"
#include "editor/view_tool.h"

class CLogicSymbol;
class CToolHost;

// A band must be wider and higher than this to select anything.
constexpr int BAND_MIN_EXTENT = 50;

class CSelectTool : public CViewTool {
 public:
  explicit CSelectTool(CToolHost& host) : m_host(host) {}

  int GetMode() const override { return m_nMode; }
  void OnLButtonDown(UINT nFlags, POINT point) override;
  void OnLButtonUp(UINT nFlags, POINT point) override;
  void OnMouseMove(UINT nFlags, POINT point) override;
  bool OnSetCursor() override;
  bool PaintOverlay(CCircuitPainter& painter, POINT ptCursor) override;
  void Cancel() override;
  // A carried paste follows the mouse without a button: the menus must still get their clicks.
  bool HoldsMouse() const override { return (IsDragging() && !m_bPasting) || m_nMode == MODE_BAND; }
  void OnSymbolRemoving(const CLogicSymbol* pSymbol) override;

  // Undoes a single drag in progress (the symbol back, or its fresh copy deleted); a group
  // drag and a band are left alone.
  void CancelSingleDrag();
  // The selected symbols, just merged into the circuit, become a carried paste held by the
  // reference point. The frame shown before (bFrameShown, rcFrame) comes back if the paste
  // is cancelled.
  void StartPaste(POINT ptReference, bool bFrameShown, const RECT& rcFrame);
  // The carried paste goes to the point: its reference snaps as a lone symbol's anchor does.
  void CarryPasteTo(POINT point);

  const CLogicSymbol* GetDragged() const { return m_pDragged; }
  bool IsGroupDrag() const { return m_bGroupDrag; }
  bool IsCopying() const { return m_bCopying; }
  bool IsPasting() const { return m_bPasting; }
  POINT GetDragStart() const { return m_ptDragStart; }
  bool IsDragging() const { return m_pDragged != nullptr || m_bGroupDrag; }

 private:
  void OnSelectButtonDown(UINT nFlags, POINT point);
  void OnSelectMouseMove(POINT point);
  void OnSelectButtonUp(POINT point);
  // With Shift or Ctrl, a press on a symbol outside the shown frame adds it to the
  // selection, which the press then drags.
  void JoinSelection(CLogicSymbol& symbol);
  void StartBand(POINT point);
  void OnBandMouseMove(POINT point);
  void OnBandButtonUp(POINT point);
  // The dragged symbol lands where it is now and shows selected: the single drag's edit.
  void DropDragged();
  // Undoes a single or group drag in progress (positions back, fresh copies deleted).
  void CancelDrag();
  bool DraggedTouchesOther() const;
  // The dragged symbol, or a symbol of the dragged selection or paste, would be dropped
  // where scrolling cannot reach: left of or above the first grid point.
  bool DropLiesBeforeFirstGridPoint() const;
  // A click while a paste is carried: the group lands there (the paste's edit), or stays
  // carried with a beep where bodies would touch.
  void DropPaste(POINT point);
  // False when one of the selected macros would nest the drawing's macros too deep for its file.
  bool DrawingCanHoldSelectedMacros() const;
  // A drag is one step of the undo history from its press to its drop; a cancelled drag,
  // everything put back, leaves none.
  void BeginDragStep(UndoAction nAction);
  void EndDragStep();
  void DiscardDragStep();

  CToolHost& m_host;
  int m_nMode = MODE_SELECT;
  CLogicSymbol* m_pDragged = nullptr;     // the single symbol being dragged
  bool m_bGroupDrag = false;              // the selection as a whole is being dragged
  bool m_bCopying = false;                // the drag moves fresh copies
  bool m_bPasting = false;                // the group copy is a paste: no button held, a click drops it
  bool m_bFrameShownBeforePaste = false;  // the frame before the paste, given back if it is cancelled
  RECT m_rcFrameBeforePaste{};
  POINT m_ptDragStart{};   // the drag's reference point at its start
  POINT m_ptLast{};        // the reference point after the last move
  POINT m_ptBandAnchor{};  // the corner where the band started
};
