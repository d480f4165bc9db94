// The editor view: the drawing area of the program and all of the editor's state.
//
// CKestruneView owns no circuit data. It reads and edits the circuit of its document
// (always through the document's current m_pDataModel, which New and Open may replace),
// and it holds the editor state: the active tool (one per mode, editor/tool_*.h, which
// keeps what the mouse is doing: the drag, the band, the link in progress), the carried
// prototype and the palette's checked button, the selection frame, the simulator switch
// and speed, the macro dialog defaults and the attributes of new text labels.
//
// The tools see the view only as their CToolHost. Window points become drawing points in
// one place, ToDrawing (and back in ToWindow), through the viewport: the zoom and the
// scroll position are the view's (view_scroll.cpp), never the document's.
//
// It is plain C++ driven by events:
//  - the window that shows it (a Qt widget, or CFakeWnd in tests) delivers its messages
//    through CWndEvents and paints by calling OnDraw with a device context on its own
//    off-screen image;
//  - the main frame routes the palette commands through CCmdTarget;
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

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "editor/canvas_extent.h"
#include "editor/selection_frame.h"
#include "editor/tool_host.h"
#include "editor/view_tool.h"
#include "editor/viewport.h"
#include "model/circuit_listener.h"
#include "model/simulation_clock.h"
#include "model/timer_ids.h"
#include "platform/command.h"
#include "platform/dc.h"
#include "platform/geometry.h"
#include "platform/window.h"

class CCircuitPainter;
class CClipboardService;
class CColorDialogHost;
class CDataModel;
class CDialogHost;
class CKestruneDoc;
class CLogicContact;
class CLogicSymbol;
class CMacroSymbol;
class CLinkTool;
class CSelectTool;
class CShellServices;
class CStatusMessages;
class CTimingDiagram;
class CUndoHistory;

// Shown when the clipboard's circuit bytes cannot be read.
extern const char* const kClipboardDamagedMessage;

// While something is carried at an edge of the window, the view scrolls toward it
// (TIMER_AUTOSCROLL).
constexpr UINT AUTOSCROLL_PERIOD_MS = 50;
constexpr int AUTOSCROLL_EDGE = 16;  // window pixels from an edge where carrying scrolls
constexpr int AUTOSCROLL_STEP = 20;  // window pixels a tick scrolls

constexpr UINT ANTS_PERIOD_MS = 50;
constexpr int ANTS_PHASES = 18;

class CKestruneView : public CWndEvents, public CCmdTarget, private CToolHost, private CCircuitListener {
 public:
  CKestruneView(CKestruneDoc* pDoc, CWnd* pWnd, CDialogHost* pDialogs);
  ~CKestruneView() override;
  CKestruneView(const CKestruneView&) = delete;
  CKestruneView& operator=(const CKestruneView&) = delete;

  // ---- Editor state, read by the frame, the macro commands and the tests ----
  int GetMode() const { return m_pTool->GetMode(); }  // MODE_SELECT ... MODE_PROBE
  int GetToolKind() const { return m_nToolKind; }     // kind whose palette button shows checked; 0 none
  const CLogicSymbol* GetCarried() const { return m_pCarried.get(); }  // the prototype that follows the mouse
  const CViewTool& GetTool() const { return *m_pTool; }
  // What the link tool holds (null with another tool active).
  const CLogicContact* GetLinkFrom() const;  // output where the link being drawn starts
  const CLogicContact* GetLinkTo() const;    // free input locked under the cursor
  // What the selection tool holds (nothing with another tool active).
  const CLogicSymbol* GetDragged() const;  // the single symbol being dragged
  bool IsGroupDrag() const;                // the selection is being dragged
  bool IsCopying() const;                  // the drag moves fresh copies
  bool IsPasting() const;                  // the group copy is a paste carried without a button
  POINT GetDragStart() const;              // where the drag's reference started
  bool IsSelectionShown() const { return m_frame.IsShown(); }
  const RECT& GetSelectionRect() const { return m_frame.GetRect(); }  // the band while banding, then the frame
  int GetAntsPhase() const { return m_frame.GetPhase(); }
  // What the macro dialog proposes when the drawing becomes a macro.
  const std::string& GetMacroName() const { return m_strMacroName; }
  const std::string& GetMacroDescription() const { return m_strMacroDescription; }
  // Attributes of the next text label.
  const LOGFONT& GetTextFont() const { return m_lfText; }  // height in points
  int GetTextAlign() const { return m_nTextAlign; }
  bool IsTextTransparent() const { return m_bTextTransparent != FALSE; }
  bool HasTextFrame() const { return m_bTextFrame != FALSE; }
  COLORREF GetTextColor() const { return m_crTextColor; }
  COLORREF GetTextBackColor() const { return m_crTextBack; }

  // ---- Hooks to the frame around the view (may stay unset) ----
  // Shows a face in the text-format bar's face box; an empty name shows no entry.
  void SetOnShowFace(std::function<void(const std::string& face)> onShowFace) { m_onShowFace = std::move(onShowFace); }
  // Opens the viewer window that shows a placed macro's inside.
  void SetOnOpenMacroViewer(std::function<void(CMacroSymbol& macro)> onOpen) {
    m_onOpenMacroViewer = std::move(onOpen);
  }
  // The timing diagram whose probes the probe tool sets and the canvas flags (not owned;
  // without one the probe tool is off).
  void SetTimingDiagram(CTimingDiagram* pTiming) { m_pTiming = pTiming; }

  CKestruneDoc* GetDocument() const override { return m_pDoc; }
  // The document's circuit; null before the first New or Open.
  CDataModel* GetModel() const override;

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

  // ---- Commands (CCmdTarget) ----
  bool OnCommand(UINT nID) override;
  bool OnUpdateCommandUI(CCmdUI* pCmdUI) override;

  // The document was created or opened.
  void OnUpdate();

  // Palette tools.
  void OnToolSelect();
  void OnToolDeleteSymbol();
  void OnToolDeleteLink();
  void OnToolLink();
  void OnToolSymbol(int nKind);  // the symbol tools, by kind code
  void OnToolText();
  void OnToolProbe();
  // The end of the macro tool, once a macro file has been read: its symbol (or none)
  // becomes the prototype.
  void CarryMacroSymbol(std::unique_ptr<CMacroSymbol> pMacro);

  // Macro commands (view_macro.cpp).
  void OnCreateMacro();                      // 32801: the drawing becomes a macro, or macro mode ends
  void OnUpdateCreateMacro(CCmdUI* pCmdUI);  // enabled with a symbol; checked in macro mode
  void OnOpenMacroSymbol();                  // 32802: a macro file becomes the prototype
  // The desktop services the macro tool's file dialog needs (not owned; without them the
  // macro tool beeps).
  void SetShellServices(CShellServices* pShell) { m_pShell = pShell; }
  // Where a refusal says why, beside its beep (not owned; may stay null).
  void SetStatusMessages(CStatusMessages* pStatus) { m_pStatus = pStatus; }

  // Simulator.
  void OnSimulator();       // switch on or off
  void OnSimulatorSpeed();  // the interval dialog
  bool IsSimRunning() const { return m_clock.IsRunning(); }
  int GetSimDelay() const { return m_clock.GetDelay(); }  // tenths of a second per logic step
  // The clock that steps the circuit; a recorder of the values listens to its steps.
  CSimulationClock& GetClock() { return m_clock; }

  // The Edit menu's selection and clipboard commands (view_clipboard.cpp). The clipboard
  // (not owned) carries circuits between windows; without one Copy, Cut and Paste are off.
  void SetClipboard(CClipboardService* pClipboard) { m_pClipboard = pClipboard; }
  void OnEditSelectAll();  // selects every symbol as a band around the whole drawing would
  void OnEditCopy();       // the selection, with the links between its symbols
  void OnEditCut();        // copy, then delete the selection
  void OnEditPaste();      // the clipboard's circuit becomes a carried group copy
  bool HasSelectionToCopy() const;
  bool CanPaste() const;

  // Undo and Redo (view_undo.cpp): whatever the mouse was doing is given up first, then
  // the document's history plays one step; the simulation goes on from the values the
  // symbols hold. The menu items name what they will undo or redo.
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateUndoRedo(CCmdUI* pCmdUI);

  // Escape: cancels the operation in progress and returns to the selection tool.
  void OnEscape() override;
  // Delete: deletes the selection.
  void OnDeleteSelection();

  void DrawSelectionFrame(CDC* pDC);
  // Marks a dropped symbol selected inside a frame 5 pixels wider than its body.
  void SelectSymbol(CLogicSymbol* pSymbol) override;

  // The one place where window points become drawing points, and back.
  POINT ToDrawing(POINT ptWindow) const { return m_viewport.ToDrawing(ptWindow); }
  POINT ToWindow(POINT ptDrawing) const { return m_viewport.ToScreen(ptDrawing); }

  // ---- Zoom and scrolling (view_scroll.cpp) ----
  const CViewport& GetViewport() const { return m_viewport; }
  int GetZoom() const { return m_viewport.GetZoom(); }  // percent
  POINT GetScroll() const { return m_viewport.GetScroll(); }
  void OnZoomIn();      // the next zoom step, about the window's centre
  void OnZoomOut();     // the step before
  void OnZoomActual();  // 100 %, about the window's centre
  void OnZoomFit();     // the whole drawing in the window, never above 100 %
  // The zoom nZoom with the drawing point under the window point ptFixed kept there.
  void ZoomAbout(int nZoom, POINT ptFixed);
  // Scrolls to a position of the scaled drawing (window pixels), kept within the canvas.
  void ScrollTo(POINT ptScroll);
  // The canvas in drawing units: the drawing with its margin, at least the window's area
  // from the origin, and whatever the window shows now.
  RECT GetCanvasRect() const;
  // The drawing area the window shows.
  RECT GetShownRect() const;
  // Brings the text-format bar's face box up to date with the selected labels.
  void SyncFaceBox();
  std::string GetTextFaceName() const { return m_lfText.lfFaceName; }

  // Text formatting (the text-format bar, view_text_format.cpp). Each command acts on
  // the selected labels, or, with none selected, on the attributes of the next label.
  void OnTextGrow();
  void OnTextShrink();
  void OnTextSameSize();
  void OnTextAlignLeft();
  void OnTextAlignCenter();
  void OnTextAlignRight();
  void OnTextBold();
  void OnTextItalic();
  void OnTextUnderline();
  void OnTextStrikeOut();
  void OnTextTransparent();
  void OnTextFrame();
  void OnTextColor();
  void OnTextBackColor();
  // The face chosen in the face box.
  void ApplyTextFace(const std::string& face);
  // Who shows the colour dialog of the colour commands; without one they beep.
  void SetColorDialogHost(CColorDialogHost* pColors) { m_pColorDialogs = pColors; }

  // A placed copy of a symbol: same kind and place, not floating, not selected, contacts
  // at value 0 and without links. A macro is copied through the archive.
  static std::unique_ptr<CLogicSymbol> CopySymbol(const CLogicSymbol& symbol);

 private:
  // The active tool: pTool becomes it (the one before is gone).
  void UseTool(std::unique_ptr<CViewTool> pTool);
  // The selection tool becomes active, unless it is already.
  void UseSelectTool();
  // The circuit may have been replaced: a fresh tool of the same kind takes over, so that
  // no reference into the old circuit is kept and nothing of it is touched.
  void ForgetMouseOperation();
  const CSelectTool* ActiveSelectTool() const;
  const CLinkTool* ActiveLinkTool() const;
  // The selection tool is dragging a symbol or the selection (or carrying a paste).
  bool IsDragging() const;

  // The circuit on the clipboard, read as a file is; null after the reader's message.
  std::unique_ptr<CDataModel> ReadClipboardCircuit();
  void ShowMessage(const std::string& text);

  // Ends whatever the mouse was doing before another tool or a dialog takes over: a drag
  // is undone, a band is dropped, a link in progress is abandoned.
  void LeaveCurrentOperation() { m_pTool->Cancel(); }
  void OnSymbolRemoving(CLogicSymbol& symbol, size_t /*nIndex*/) override { m_pTool->OnSymbolRemoving(&symbol); }
  void OnCircuitReplacing(CDataModel& /*circuit*/) override { m_pTool->OnSymbolRemoving(nullptr); }
  // Holds the mouse capture exactly while a drag, a band or a middle-button pan is open,
  // and closes an edit step that no drag holds open any more.
  void SyncCapture();

  // ---- Scrolling (view_scroll.cpp) ----
  // The scroll bars follow the canvas and the scroll position.
  void SyncScrollBars();
  // Scrolls by window pixels; bGrow lets the canvas grow to the right and down (a drag
  // carried beyond the drawing), otherwise the scroll stays within the canvas.
  void ScrollBy(int dx, int dy, bool bGrow = false);
  // The grid whose points symbols snap to and whose dots show: from the origin over the canvas.
  RECT GridRect() const;
  // Something follows the mouse (a dragged symbol or selection, a paste, a band, a
  // prototype, a link end): near an edge the view scrolls toward it.
  bool CarriesSomething() const;
  // The direction (-1, 0, 1 each way) auto-scroll takes for the cursor at ptWindow.
  POINT AutoScrollDirection(POINT ptWindow) const;
  void UpdateAutoScroll(POINT ptWindow);
  void OnAutoScrollTimer();
  // Where a file opens: at 100 %, scrolled so that its top-left symbol shows.
  void ShowDrawingStart();

  // ---- CToolHost ----
  CToolHost& Host() { return *this; }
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

  // The symbol's right-button action; false when it changed nothing.
  bool ActivateSymbol(CDataModel& model, CLogicSymbol& symbol);
  void PaintModeOverlay(CCircuitPainter& painter);

  // The text-format commands and their button states; false for any other command.
  // Each command that changes the selected labels is one step of the undo history.
  bool OnTextFormatCommand(UINT nID);
  bool RunTextFormatCommand(UINT nID);
  bool OnUpdateTextFormatCommandUI(CCmdUI* pCmdUI);
  // Runs the colour dialog from crInitial; true with the chosen colour in crChosen.
  bool ChooseTextColor(COLORREF crInitial, COLORREF& crChosen);

  CKestruneDoc* m_pDoc;
  CWnd* m_pWnd;
  CSimulationClock m_clock;
  CDialogHost* m_pDialogs;
  CShellServices* m_pShell = nullptr;
  CStatusMessages* m_pStatus = nullptr;
  CColorDialogHost* m_pColorDialogs = nullptr;
  CClipboardService* m_pClipboard = nullptr;
  CTimingDiagram* m_pTiming = nullptr;
  bool m_bHoldsCapture = false;

  // ---- Editor state ----
  std::unique_ptr<CViewTool> m_pTool;        // the active tool, never null
  int m_nToolKind = 0;                       // kind whose palette button shows checked; 0 none
  std::unique_ptr<CLogicSymbol> m_pCarried;  // the prototype that follows the mouse
  CSelectionFrame m_frame;
  CViewport m_viewport;
  mutable CDrawingExtentWatch m_extent;  // the circuit's drawing extent, told of its changes
  bool m_bPanning = false;               // the middle button drags the canvas
  POINT m_ptPanLast{};
  bool m_bAutoScrolling = false;
  int m_nWheelZoom = 0;  // Ctrl+wheel turns not yet making a whole zoom step
  SCROLLINFO m_bars[2];  // what the scroll bars were last given
  bool m_bBarsGiven = false;
  std::string m_strMacroName;
  std::string m_strMacroDescription;
  LOGFONT m_lfText;  // attributes of new text labels; height in points
  int m_nTextAlign = 0;
  BOOL m_bTextTransparent = TRUE;
  BOOL m_bTextFrame = FALSE;
  COLORREF m_crTextColor = RGB(0, 0, 0);
  COLORREF m_crTextBack = RGB(255, 255, 255);

  std::function<void(const std::string& face)> m_onShowFace;
  std::function<void(CMacroSymbol& macro)> m_onOpenMacroViewer;
};
