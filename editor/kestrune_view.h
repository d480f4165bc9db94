// The editor view: the drawing area of the program. It turns the window's messages into
// the active tool's events and paints the canvas.
//
// CKestruneView owns no circuit data. It reads and edits the circuit of its document
// (always through the document's current m_pDataModel, which New and Open may replace),
// and it holds the state the tools share: the active tool (one per mode, editor/tool_*.h,
// which keeps what the mouse is doing: the drag, the band, the link in progress), the
// carried prototype and the palette's checked button, the selection frame and the viewport.
//
// The tools see the view only as their CToolHost. Window points become drawing points in
// one place, the viewport (GetViewport().ToDrawing, and back with ToScreen): the zoom and
// the scroll position are the view's, never the document's.
//
// Each feature beyond that is a command target of its own beside its code, owned by the
// view as its CViewFeatures (editor/view_features.h): zoom and scrolling, the clipboard,
// undo, text format, macros, the simulator and the probes. The frame's command route asks
// them right after the view; the view hands a feature the window's messages it needs (the
// scroll bars, the wheel and the middle button to the zoom, the simulation timers to the
// simulator). The view itself takes only the palette's tool commands.
//
// It is plain C++ driven by events:
//  - the window that shows it (a Qt widget, or CFakeWnd in tests) delivers its messages
//    through CWndEvents and paints by calling OnDraw with a device context on its own
//    off-screen image;
//  - everything the view asks of the outside goes through the services given to the
//    constructor: the window (timers, repaint, cursor, capture, beep, a device context for
//    measuring) and the dialog host (modal dialogs).
//
// Construction: CKestruneView view(&doc, &wnd, &dialogs); then the window
// hands its messages to the view and calls OnCreate once it exists (which starts the
// simulation timers); the application calls OnUpdate after every New and Open.
// The services must outlive the view. A view that only paints (the command-line
// renderer) may be given no dialog host: whatever needs a dialog is then refused with a
// beep.
//
// Soundness rules the view keeps beyond the plain handlers:
//  - it never keeps a reference into the circuit across a change it did not make: it
//    listens to the document's circuit, and the active tool lets go of a dragged symbol
//    or a link end as soon as the symbol (or the whole circuit) is about to go;
//  - a drop or a placement is checked for touching bodies where the symbol finally lands;
//  - a press that arrives while a drag is still open (its release went elsewhere, e.g. to
//    a dialog) first finishes that drag as its release would have;
//  - a right click during a drag or a band is refused with a beep.
#pragma once

#include <memory>

#include "editor/selection_frame.h"
#include "editor/tool_host.h"
#include "editor/view_features.h"
#include "editor/view_tool.h"
#include "editor/viewport.h"
#include "model/circuit_listener.h"
#include "model/timer_ids.h"
#include "platform/command.h"
#include "platform/dc.h"
#include "platform/geometry.h"
#include "platform/window.h"

class CCircuitPainter;
class CDataModel;
class CDialogHost;
class CKestruneDoc;
class CLogicSymbol;
class CMacroSymbol;
class CSelectTool;
class CStatusMessages;
class CUndoHistory;

constexpr UINT ANTS_PERIOD_MS = 50;
constexpr int ANTS_PHASES = 18;

// A placed copy of a symbol: same kind and place, not floating, not selected, contacts
// at value 0 and without links. A macro is copied through the archive.
std::unique_ptr<CLogicSymbol> CopySymbol(const CLogicSymbol& symbol);

class CKestruneView : public CWndEvents, public CCmdTarget, public CToolHost, private CCircuitListener {
 public:
  CKestruneView(CKestruneDoc* pDoc, CWnd* pWnd, CDialogHost* pDialogs);
  ~CKestruneView() override;

  // ---- Editor state, read by the features, the frame and the tests ----
  // The active tool, never null; GetTool().GetMode() is MODE_SELECT ... MODE_PROBE, and
  // editor/tool_state.h asks it what it holds.
  CViewTool& GetTool() const { return *m_pTool; }
  int GetToolKind() const { return m_nToolKind; }  // kind whose palette button shows checked; 0 none
  const CViewport& GetViewport() const { return m_viewport; }
  // The feature command targets (zoom, clipboard, undo, text format, macros, simulator, probes).
  CViewFeatures& Features() { return m_features; }
  // Where a refusal says why, beside its beep (not owned; may stay null).
  void SetStatusMessages(CStatusMessages* pStatus) { m_pStatus = pStatus; }

  // ---- For the features ----
  // pTool becomes the active tool (the one before is gone).
  void UseTool(std::unique_ptr<CViewTool> pTool);
  // Whatever the mouse was doing ends, the prototype goes, no palette button shows checked
  // and the selection tool is the active one.
  CSelectTool& ReturnToSelectTool();
  // A macro read from its file (or none) becomes the prototype of the macro tool.
  void CarryMacroSymbol(std::unique_ptr<CMacroSymbol> pMacro);
  // After a command: the mouse capture follows the tool, an edit step no drag holds open
  // is closed, and the scroll bars follow the canvas.
  void SettleAfterCommand();

  // ---- Window messages (CWndEvents) ----
  int OnCreate() override;
  void OnTimer(UINT nIDEvent) override;
  void OnLButtonDown(UINT nFlags, POINT point) override;
  void OnLButtonUp(UINT nFlags, POINT point) override;
  void OnMouseMove(UINT nFlags, POINT point) override;
  void OnRButtonDown(UINT nFlags, POINT point) override;
  void OnMButtonDown(UINT nFlags, POINT point) override;
  void OnMButtonUp(UINT nFlags, POINT point) override;
  void OnMouseWheel(UINT nFlags, int nDelta, POINT point) override;
  void OnMouseHWheel(UINT nFlags, int nDelta, POINT point) override;
  void OnScroll(int nBar, int nPos) override;
  void OnSize(int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  bool OnSetCursor() override;
  void OnDraw(CDC* pDC) override;
  bool OnDrawArea(CDC* pDC, const RECT& rcArea) override;
  // A placed macro's pin under the mouse shows its name (editor/macro_pin_names.cpp).
  std::string OnToolTip(POINT point) override;

  // ---- The palette's tool commands (CCmdTarget) ----
  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // The document was created or opened.
  void OnUpdate();

  // ---- CToolHost ----
  CKestruneDoc* GetDocument() const override { return m_pDoc; }
  // The document's circuit; null before the first New or Open.
  CDataModel* GetModel() const override;
  void SetModified() override;
  // Deletes a symbol of the circuit, first detaching it from the document's macro symbol.
  BOOL DeleteCircuitSymbol(CLogicSymbol* pSymbol) override;
  void DeleteCircuitSelection() override;
  CUndoHistory* GetUndoHistory() const override;
  void Beep() override;
  void Refuse(const char* pszReason) override;
  void Invalidate(bool bErase) override;
  void ShowCursor(int nCursorId) override;
  POINT GetCursorPoint() override;
  void MoveCursorTo(POINT point) override;
  POINT Snap(POINT point) const override;
  unsigned PickRadius(unsigned nPixels) const override;
  CLogicSymbol* CarriedSymbol() const override { return m_pCarried.get(); }
  void DiscardCarried() override;
  void ClearToolKind() override { m_nToolKind = 0; }
  CSelectionFrame& Frame() override { return m_frame; }
  bool DrawingCanHoldMacro(const CMacroSymbol& macro) const override;
  void FrameSelection() override;  // the frame around the selection's bounds, widened by 4
  // Marks a dropped symbol selected inside a frame 5 pixels wider than its body.
  void SelectSymbol(CLogicSymbol* pSymbol) override;
  // Escape: cancels the operation in progress and returns to the selection tool.
  void OnEscape() override;

 private:
  // A palette command makes its tool the active one; false for any other command.
  bool ChooseTool(UINT nID);
  // The circuit may have been replaced: a fresh tool of the same kind takes over, so that
  // no reference into the old circuit is kept and nothing of it is touched.
  void ForgetMouseOperation();
  // Delete: deletes the selection.
  void OnDeleteSelection();
  void OnSymbolRemoving(CLogicSymbol& symbol, size_t /*nIndex*/) override { m_pTool->OnSymbolRemoving(&symbol); }
  void OnCircuitReplacing(CDataModel& /*circuit*/) override { m_pTool->OnSymbolRemoving(nullptr); }
  // A symbol's text, interval, value or signal names changed (from a dialog, the timing
  // panel or the history): the canvas shows it at once.
  void OnSymbolChanged(CLogicSymbol& /*symbol*/) override { m_pWnd->Invalidate(false); }
  // Holds the mouse capture exactly while a drag, a band or a middle-button pan is open,
  // and closes an edit step that no drag holds open any more.
  void SyncCapture();
  // The symbol's right-button action; false when it changed nothing.
  bool ActivateSymbol(CDataModel& model, CLogicSymbol& symbol);
  void PaintModeOverlay(CCircuitPainter& painter);

  CKestruneDoc* m_pDoc;
  CWnd* m_pWnd;
  CDialogHost* m_pDialogs;
  CStatusMessages* m_pStatus = nullptr;
  bool m_bHoldsCapture = false;
  std::unique_ptr<CViewTool> m_pTool;        // the active tool, never null
  int m_nToolKind = 0;                       // kind whose palette button shows checked; 0 none
  std::unique_ptr<CLogicSymbol> m_pCarried;  // the prototype that follows the mouse
  CSelectionFrame m_frame;
  CViewport m_viewport;
  CViewFeatures m_features;  // after the state they reach through the view
};
