// What a tool of the view may use: the circuit and its document, the window (in drawing
// coordinates), and the editor state the tools share (the carried prototype, the palette's
// checked button and the selection frame). The view implements it for its tools.
#pragma once

#include "platform/geometry.h"

class CDataModel;
class CKestruneDoc;
class CLogicSymbol;
class CMacroSymbol;
class CSelectionFrame;
class CUndoHistory;

class CToolHost {
 public:
  // The circuit being edited; null before the first New or Open.
  virtual CDataModel* GetModel() const = 0;
  virtual CKestruneDoc* GetDocument() const = 0;
  // Marks the document modified.
  virtual void SetModified() = 0;
  // Deleting symbols of the circuit: the document hears of each first.
  virtual BOOL DeleteCircuitSymbol(CLogicSymbol* pSymbol) = 0;
  virtual void DeleteCircuitSelection() = 0;
  // The document's undo history, where each edit is one step (null without a document).
  virtual CUndoHistory* GetUndoHistory() const = 0;

  // The window, in drawing coordinates.
  virtual void Beep() = 0;
  // A refused action: the beep, and the reason in the status bar's message pane.
  virtual void Refuse(const char* pszReason) = 0;
  virtual void Invalidate(bool bErase) = 0;
  virtual void ShowCursor(int nCursorId) = 0;
  virtual POINT GetCursorPoint() = 0;
  virtual void MoveCursorTo(POINT point) = 0;
  // The point snapped to the nearest symbol grid point within reach, over the canvas.
  virtual POINT Snap(POINT point) const = 0;
  // A pick radius of nPixels window pixels at 100 %, in drawing units: as large on screen
  // at every zoom, and never fewer drawing units than at 100 %.
  virtual unsigned PickRadius(unsigned nPixels) const = 0;

  // The prototype the palette's tool carries (may be none), and the checked button.
  virtual CLogicSymbol* CarriedSymbol() const = 0;
  virtual void DiscardCarried() = 0;
  virtual void ClearToolKind() = 0;

  // False when the macro would nest the drawing's macros too deep for its file.
  virtual bool DrawingCanHoldMacro(const CMacroSymbol& macro) const = 0;

  // The selection frame, shared by every tool and the text-format commands.
  virtual CSelectionFrame& Frame() = 0;
  // The frame around the selection's bounds, widened by 4.
  virtual void FrameSelection() = 0;
  // A dropped symbol shows selected inside a frame 5 pixels wider than its body.
  virtual void SelectSymbol(CLogicSymbol* pSymbol) = 0;

  // Escape: the operation in progress is cancelled and the selection tool takes over.
  virtual void OnEscape() = 0;

 protected:
  ~CToolHost() = default;
};
