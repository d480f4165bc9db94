// The selection tool: dragging symbols and the selection, band selection, and undoing a
// refused drop.
#include "editor/tool_select.h"

#include <algorithm>
#include <utility>

#include "editor/canvas_extent.h"
#include "editor/circuit_painter.h"
#include "editor/kestrune_view.h"
#include "editor/refusal_messages.h"
#include "editor/selection_frame.h"
#include "editor/tool_host.h"
#include "model/data_model.h"
#include "resources/ids.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"

namespace {

bool IsLabel(const CLogicSymbol* pSymbol) { return pSymbol != nullptr && pSymbol->Kind() == KIND_TEXT; }

POINT Minus(POINT a, POINT b) { return POINT{a.x - b.x, a.y - b.y}; }

RECT Normalized(RECT rc) {
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
  return rc;
}

}  // namespace

// ---------------------------------------------------------------------------
// Events

void CSelectTool::OnLButtonDown(UINT nFlags, POINT point) {
  if (m_nMode == MODE_BAND) {
    // The band's release went elsewhere (a dialog, another window): it ends where the
    // mouse was last seen, then this press acts as a press of the selection tool.
    const RECT& rc = m_host.Frame().GetRect();
    OnBandButtonUp(POINT{rc.right, rc.bottom});
  }
  OnSelectButtonDown(nFlags, point);
}

void CSelectTool::OnLButtonUp(UINT /*nFlags*/, POINT point) {
  if (m_nMode == MODE_SELECT)
    OnSelectButtonUp(point);
  else if (m_nMode == MODE_BAND)
    OnBandButtonUp(point);
}

void CSelectTool::OnMouseMove(UINT /*nFlags*/, POINT point) {
  if (m_nMode == MODE_SELECT)
    OnSelectMouseMove(point);
  else if (m_nMode == MODE_BAND)
    OnBandMouseMove(point);
}

bool CSelectTool::OnSetCursor() {
  CDataModel* pModel = m_host.GetModel();
  if (m_nMode != MODE_SELECT || pModel == nullptr) return false;
  if (m_bGroupDrag) {
    if (!pModel->SelectionCollides() && !DropLiesBeforeFirstGridPoint()) return false;
    m_host.ShowCursor(IDC_CURSOR_FORBIDDEN);
    return true;
  }
  if (m_pDragged != nullptr) {
    if (DraggedTouchesOther() || DropLiesBeforeFirstGridPoint()) {
      m_host.ShowCursor(IDC_CURSOR_FORBIDDEN);
      return true;
    }
    if (m_bCopying) {
      m_host.ShowCursor(IDC_CURSOR_COPY);
      return true;
    }
  }
  return false;
}

bool CSelectTool::PaintOverlay(CCircuitPainter& painter, POINT /*ptCursor*/) {
  if (m_nMode != MODE_BAND) return false;
  painter.PaintBand(m_host.Frame().GetRect());
  return true;
}

void CSelectTool::Cancel() {
  CancelDrag();
  m_bGroupDrag = false;
  if (m_nMode == MODE_BAND) {
    m_host.Frame().Hide();
    m_nMode = MODE_SELECT;
  }
}

void CSelectTool::OnSymbolRemoving(const CLogicSymbol* pSymbol) {
  if (m_pDragged == nullptr || (pSymbol != nullptr && pSymbol != m_pDragged)) return;
  m_pDragged = nullptr;
  m_bCopying = false;
}

// ---------------------------------------------------------------------------
// Pressing, dragging and dropping

void CSelectTool::OnSelectButtonDown(UINT nFlags, POINT point) {
  CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return;
  if (m_bPasting) {
    DropPaste(point);
    return;
  }
  // A drag whose release never arrived (it went to a dialog or another window) ends
  // where the mouse was last seen, as that release would have ended it.
  if (IsDragging()) OnSelectButtonUp(m_ptLast);

  const bool bCtrl = (nFlags & MK_CONTROL) != 0;
  const bool bJoin = (nFlags & (MK_SHIFT | MK_CONTROL)) != 0;
  CSelectionFrame& frame = m_host.Frame();
  if (frame.IsShown()) {
    if (PtInRect(frame.GetRect(), point)) {
      BeginDragStep(bCtrl ? UNDO_COPY : UNDO_MOVE);
      if (bCtrl) pModel->MergeDuplicate(pModel->DuplicateSelection(KestruneClassRegistry()));
      CLogicSymbol* pFirst = pModel->GetFirstSelected();
      // A lone symbol is dragged by its anchor, so that it snaps to the grid.
      if (pModel->CountSelected() == 1 && !IsLabel(pFirst))
        m_ptDragStart = m_ptLast = pFirst->Pos();
      else
        m_ptDragStart = m_ptLast = point;
      m_bGroupDrag = true;
      m_bCopying = bCtrl;
      return;
    }
    CLogicSymbol* pHit = pModel->HitTestSymbol(point.x, point.y);
    if (pHit != nullptr && bJoin) {
      JoinSelection(*pHit);
      BeginDragStep(UNDO_MOVE);
      m_ptDragStart = m_ptLast = point;
      m_bGroupDrag = true;
      m_bCopying = false;
      return;
    }
    pModel->SelectAll(FALSE);
    frame.Hide();
    // A press on another symbol picks it up at once; one on empty canvas only lets the
    // selection go.
    if (pHit == nullptr) return;
    BeginDragStep(UNDO_MOVE);
    m_pDragged = pHit;
    m_bCopying = false;
    m_ptDragStart = m_ptLast = IsLabel(m_pDragged) ? point : m_pDragged->Pos();
    return;
  }

  if (CLogicSymbol* pHit = pModel->HitTestSymbol(point.x, point.y)) {
    BeginDragStep(bCtrl ? UNDO_COPY : UNDO_MOVE);
    if (bCtrl) {
      m_host.DiscardCarried();
      m_pDragged = pModel->AddSymbol(CopySymbol(*pHit));
      m_bCopying = true;
    } else {
      m_pDragged = pHit;
      m_bCopying = false;
    }
    m_ptDragStart = m_ptLast = IsLabel(m_pDragged) ? point : m_pDragged->Pos();
    return;
  }

  StartBand(point);
}

void CSelectTool::OnSelectMouseMove(POINT point) {
  CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return;
  if (m_bPasting) {
    CarryPasteTo(point);
  } else if (m_bGroupDrag) {
    if (pModel->CountSelected() == 1 && !IsLabel(pModel->GetFirstSelected())) point = m_host.Snap(point);
    const POINT d = Minus(point, m_ptLast);
    pModel->MoveSelection(d.x, d.y);
    m_host.Frame().Offset(d.x, d.y);
    m_ptLast = point;
  } else if (m_pDragged != nullptr) {
    point = m_host.Snap(point);
    pModel->MoveSymbol(m_pDragged, point.x - m_ptLast.x, point.y - m_ptLast.y);
    m_ptLast = point;
  }
}

void CSelectTool::OnSelectButtonUp(POINT point) {
  CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return;
  if (m_bPasting) return;  // the press dropped it (or kept it carried); the release is no drop
  if (m_bGroupDrag) {
    if (pModel->SelectionCollides()) {
      m_host.OnEscape();
      m_host.Refuse(kCannotDropTouching);
    } else if (DropLiesBeforeFirstGridPoint()) {
      m_host.OnEscape();
      m_host.Refuse(kCannotDropOutside);
    } else {
      // Moved symbols or new copies change what a save writes.
      if (m_bCopying || m_ptLast != m_ptDragStart) m_host.SetModified();
      EndDragStep();
    }
    m_bGroupDrag = false;
    m_bCopying = false;
    m_nMode = MODE_SELECT;
  } else if (m_pDragged != nullptr) {
    // The symbol first goes where the button was released, and is checked there.
    point = m_host.Snap(point);
    pModel->MoveSymbol(m_pDragged, point.x - m_ptLast.x, point.y - m_ptLast.y);
    m_ptLast = point;
    if (DraggedTouchesOther()) {
      m_host.OnEscape();
      m_host.Refuse(kCannotDropTouching);
      return;
    }
    if (DropLiesBeforeFirstGridPoint()) {
      m_host.OnEscape();
      m_host.Refuse(kCannotDropOutside);
      return;
    }
    DropDragged();
  }
}

void CSelectTool::DropDragged() {
  EndDragStep();
  m_host.SelectSymbol(m_pDragged);
  m_pDragged = nullptr;
  m_nMode = MODE_SELECT;
  m_host.ClearToolKind();
  m_bCopying = false;
  m_host.Invalidate(true);
  m_host.SetModified();
}

bool CSelectTool::DropLiesBeforeFirstGridPoint() const {
  // Symbols put back where they were (a file may hold some there) are no new drop.
  if (m_ptLast == m_ptDragStart && !m_bPasting) return false;
  if (m_pDragged != nullptr) return LiesBeforeFirstGridPoint(*m_pDragged);
  const CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return false;
  return std::any_of(pModel->GetSymbols().begin(), pModel->GetSymbols().end(),
                     [](const auto& p) { return p->IsSelected() && LiesBeforeFirstGridPoint(*p); });
}

bool CSelectTool::DraggedTouchesOther() const {
  CDataModel* pModel = m_host.GetModel();
  if (m_pDragged == nullptr || pModel == nullptr) return false;
  RECT body{};
  m_pDragged->GetBodyRect(body);
  return pModel->OverlapsSymbol(m_pDragged, body) != FALSE;  // never for a label
}

// The symbol joins the selection with its contacts, and with its links to symbols
// already selected, as a band around them all would have taken them; the frame grows
// around them.
void CSelectTool::JoinSelection(CLogicSymbol& symbol) {
  CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return;
  symbol.SetSelected(TRUE);
  for (const auto& pLink : pModel->GetLinks())
    if (pLink->m_pSource->m_bSelected && pLink->m_pTarget->m_bSelected) pLink->m_bSelected = TRUE;
  m_host.FrameSelection();
  m_host.Invalidate(false);
}

// ---------------------------------------------------------------------------
// The band

void CSelectTool::StartBand(POINT point) {
  m_ptBandAnchor = point;
  m_nMode = MODE_BAND;
  m_bGroupDrag = false;
  m_host.Frame().Show(RECT{point.x, point.y, point.x, point.y});  // its ticks repaint the band while it is drawn
}

void CSelectTool::OnBandMouseMove(POINT point) {
  m_host.Frame().SetRect(RECT{m_ptBandAnchor.x, m_ptBandAnchor.y, point.x, point.y});
}

void CSelectTool::OnBandButtonUp(POINT point) {
  // The band ends where the button is released, whether or not a move reported it.
  OnBandMouseMove(point);
  CSelectionFrame& frame = m_host.Frame();
  const RECT rc = Normalized(frame.GetRect());
  frame.SetRect(rc);
  m_nMode = MODE_SELECT;
  CDataModel* pModel = m_host.GetModel();
  if (pModel != nullptr) pModel->SelectAll(FALSE);
  if (pModel != nullptr && rc.Width() > BAND_MIN_EXTENT && rc.Height() > BAND_MIN_EXTENT && pModel->SelectInRect(rc)) {
    frame.Show(rc);
    m_host.FrameSelection();
  } else {
    frame.Hide();
  }
  m_host.Invalidate(true);
}

// ---------------------------------------------------------------------------
// Cancelling

void CSelectTool::CancelSingleDrag() {
  if (m_pDragged != nullptr) CancelDrag();
}

void CSelectTool::CancelDrag() {
  CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return;
  const POINT back = Minus(m_ptDragStart, m_ptLast);
  if (m_pDragged != nullptr) {
    if (m_bCopying) {
      m_host.DeleteCircuitSymbol(m_pDragged);  // the fresh copy
      m_bCopying = false;
      m_host.MoveCursorTo(m_host.GetCursorPoint());  // the cursor shape is asked for again
    } else {
      pModel->MoveSymbol(m_pDragged, back.x, back.y);
    }
    m_pDragged = nullptr;
    DiscardDragStep();
  } else if (m_bGroupDrag) {
    m_host.Frame().Offset(back.x, back.y);
    if (m_bCopying) {
      m_host.DeleteCircuitSelection();  // the copies
      pModel->RestoreSelection();       // their sources, selected again
    } else {
      pModel->MoveSelection(back.x, back.y);
    }
    if (m_bPasting) {
      // The selection from before the paste comes back with its frame.
      if (m_bFrameShownBeforePaste)
        m_host.Frame().Show(m_rcFrameBeforePaste);
      else {
        m_host.Frame().SetRect(m_rcFrameBeforePaste);
        m_host.Frame().Hide();
      }
    }
    m_bGroupDrag = false;
    m_bCopying = false;
    m_bPasting = false;
    DiscardDragStep();
  }
}

// ---------------------------------------------------------------------------
// Pasting

void CSelectTool::StartPaste(POINT ptReference, bool bFrameShown, const RECT& rcFrame) {
  m_nMode = MODE_SELECT;
  m_bFrameShownBeforePaste = bFrameShown;
  m_rcFrameBeforePaste = rcFrame;
  m_ptDragStart = m_ptLast = ptReference;
  m_bGroupDrag = true;
  m_bCopying = true;
  m_bPasting = true;
}

void CSelectTool::CarryPasteTo(POINT point) {
  CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return;
  point = m_host.Snap(point);
  const POINT d = Minus(point, m_ptLast);
  pModel->MoveSelection(d.x, d.y);
  m_host.Frame().Offset(d.x, d.y);
  m_ptLast = point;
  m_host.Invalidate(false);
}

void CSelectTool::DropPaste(POINT point) {
  CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return;
  CarryPasteTo(point);
  if (pModel->SelectionCollides() || DropLiesBeforeFirstGridPoint() || !DrawingCanHoldSelectedMacros()) {
    m_host.Refuse(kCannotPasteHere);  // it stays carried: another click may find room
    return;
  }
  m_bPasting = false;
  m_bGroupDrag = false;
  m_bCopying = false;
  m_nMode = MODE_SELECT;
  EndDragStep();
  m_host.SetModified();
  m_host.Invalidate(true);
}

bool CSelectTool::DrawingCanHoldSelectedMacros() const {
  const CDataModel* pModel = m_host.GetModel();
  if (pModel == nullptr) return true;
  for (const auto& pSymbol : pModel->GetSymbols())
    if (const auto* pMacro = dynamic_cast<const CMacroSymbol*>(pSymbol.get()))
      if (pSymbol->IsSelected() && !m_host.DrawingCanHoldMacro(*pMacro)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// The drag's step

void CSelectTool::BeginDragStep(UndoAction nAction) {
  if (CUndoHistory* pHistory = m_host.GetUndoHistory()) pHistory->BeginStep(nAction);
}

void CSelectTool::EndDragStep() {
  if (CUndoHistory* pHistory = m_host.GetUndoHistory()) pHistory->EndStep();
}

void CSelectTool::DiscardDragStep() {
  if (CUndoHistory* pHistory = m_host.GetUndoHistory()) pHistory->DiscardStep();
}
