// Selection, dragging, band selection, deletion, Escape and the right button.
#include <utility>

#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "model/data_model.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"

namespace {

bool IsLabel(const CLogicSymbol* pSymbol) { return pSymbol != nullptr && pSymbol->m_nKind == KIND_TEXT; }

POINT Minus(POINT a, POINT b) { return POINT{a.x - b.x, a.y - b.y}; }

}  // namespace

// ---------------------------------------------------------------------------
// Left button in MODE_SELECT and MODE_BAND

void CKestruneView::OnSelectButtonDown(UINT nFlags, POINT point) {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  if (m_bPasting) {
    DropPaste(point);
    return;
  }
  // A drag whose release never arrived (it went to a dialog or another window) ends
  // where the mouse was last seen, as that release would have ended it.
  if (IsDragging()) OnSelectButtonUp(m_ptLast);

  const bool bCtrl = (nFlags & MK_CONTROL) != 0;
  if (m_bSelectionShown) {
    if (PtInRect(m_rcSelection, point)) {
      if (bCtrl) pModel->MergeDuplicate(pModel->DuplicateSelection(KestruneClassRegistry()));
      CLogicSymbol* pFirst = pModel->GetFirstSelected();
      // A lone symbol is dragged by its anchor, so that it snaps to the grid.
      if (pModel->CountSelected() == 1 && !IsLabel(pFirst))
        m_ptDragStart = m_ptLast = pFirst->m_ptPos;
      else
        m_ptDragStart = m_ptLast = point;
      m_bGroupDrag = TRUE;
      m_bCopying = bCtrl ? TRUE : FALSE;
    } else {
      pModel->SelectAll(FALSE);
      m_bSelectionShown = FALSE;
      StopAnts();
    }
    return;
  }

  if (CLogicSymbol* pHit = pModel->HitTestSymbol(point.x, point.y)) {
    if (bCtrl) {
      DiscardCarried();
      pModel->m_symbols.push_back(CopySymbol(*pHit));
      m_pDragged = pModel->m_symbols.back().get();
      m_bCopying = TRUE;
    } else {
      m_pDragged = pHit;
      m_bCopying = FALSE;
    }
    m_ptDragStart = m_ptLast = IsLabel(m_pDragged) ? point : m_pDragged->m_ptPos;
    return;
  }

  m_ptBandAnchor = point;
  m_nMode = MODE_BAND;
  m_rcSelection = RECT{point.x, point.y, point.x, point.y};
  m_bGroupDrag = FALSE;
  m_bSelectionShown = TRUE;
  StartAnts();  // its ticks repaint the band while it is drawn
}

void CKestruneView::OnSelectMouseMove(POINT point) {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  if (m_bPasting) {
    CarryPasteTo(point);
  } else if (m_bGroupDrag) {
    if (pModel->CountSelected() == 1 && !IsLabel(pModel->GetFirstSelected())) point = SnappedPoint(point);
    const POINT d = Minus(point, m_ptLast);
    pModel->MoveSelection(d.x, d.y);
    OffsetRect(&m_rcSelection, d.x, d.y);
    m_ptLast = point;
  } else if (m_pDragged != nullptr) {
    point = SnappedPoint(point);
    m_pDragged->MoveBy(point.x - m_ptLast.x, point.y - m_ptLast.y);
    m_ptLast = point;
  }
}

void CKestruneView::OnSelectButtonUp(POINT point) {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  if (m_bPasting) return;  // the press dropped it (or kept it carried); the release is no drop
  if (m_bGroupDrag) {
    if (pModel->SelectionCollides()) {
      OnEscape();
      m_pWnd->MessageBeep();
    }
    // Group moves and copies leave the modified flag as it was.
    m_bGroupDrag = FALSE;
    m_bCopying = FALSE;
    m_nMode = MODE_SELECT;
  } else if (m_pDragged != nullptr) {
    // The symbol first goes where the button was released, and is checked there.
    point = SnappedPoint(point);
    m_pDragged->MoveBy(point.x - m_ptLast.x, point.y - m_ptLast.y);
    m_ptLast = point;
    if (DraggedTouchesOther()) {
      OnEscape();
      m_pWnd->MessageBeep();
      return;
    }
    SelectSymbol(m_pDragged);
    m_pDragged = nullptr;
    m_nMode = MODE_SELECT;
    m_nToolKind = 0;
    m_bCopying = FALSE;
    m_pWnd->Invalidate(true);
    SetModified();
  }
}

void CKestruneView::OnBandMouseMove(POINT point) {
  m_rcSelection = RECT{m_ptBandAnchor.x, m_ptBandAnchor.y, point.x, point.y};
}

void CKestruneView::OnBandButtonUp(POINT point) {
  // The band ends where the button is released, whether or not a move reported it.
  OnBandMouseMove(point);
  RECT& rc = m_rcSelection;
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
  m_nMode = MODE_SELECT;
  CDataModel* pModel = GetModel();
  if (pModel != nullptr) pModel->SelectAll(FALSE);
  if (pModel != nullptr && rc.Width() > BAND_MIN_EXTENT && rc.Height() > BAND_MIN_EXTENT && pModel->SelectInRect(rc)) {
    m_bSelectionShown = TRUE;
    StartAnts();
    ResetSelectionFrame();
  } else {
    m_bSelectionShown = FALSE;
    StopAnts();
  }
  m_pWnd->Invalidate(true);
}

void CKestruneView::SelectSymbol(CLogicSymbol* pSymbol) {
  RECT body{};
  pSymbol->GetBodyRect(body);
  InflateRect(&body, 5, 5);
  m_rcSelection = body;
  pSymbol->m_bSelected = TRUE;
  for (const auto& pContact : pSymbol->m_inputs) pContact->m_bSelected = TRUE;
  for (const auto& pContact : pSymbol->m_outputs) pContact->m_bSelected = TRUE;
  m_bSelectionShown = TRUE;
  StartAnts();
}

bool CKestruneView::DraggedTouchesOther() const {
  CDataModel* pModel = GetModel();
  if (m_pDragged == nullptr || pModel == nullptr) return false;
  RECT body{};
  m_pDragged->GetBodyRect(body);
  return pModel->OverlapsSymbol(m_pDragged, body) != FALSE;  // never for a label
}

// ---------------------------------------------------------------------------
// Cancelling and deleting

void CKestruneView::CancelDrag() {
  CDataModel* pModel = GetModel();
  if (pModel == nullptr) return;
  const POINT back = Minus(m_ptDragStart, m_ptLast);
  if (m_pDragged != nullptr) {
    if (m_bCopying) {
      DeleteCircuitSymbol(m_pDragged);  // the fresh copy
      m_bCopying = FALSE;
      m_pWnd->SetCursorPos(m_pWnd->GetCursorPos());  // the cursor shape is asked for again
    } else {
      m_pDragged->MoveBy(back.x, back.y);
    }
    m_pDragged = nullptr;
  } else if (m_bGroupDrag) {
    OffsetRect(&m_rcSelection, back.x, back.y);
    if (m_bCopying) {
      DeleteCircuitSelection();    // the copies
      pModel->RestoreSelection();  // their sources, selected again
    } else {
      pModel->MoveSelection(back.x, back.y);
    }
    if (m_bPasting) {
      // The selection from before the paste comes back with its frame.
      m_bSelectionShown = m_bFrameShownBeforePaste;
      m_rcSelection = m_rcFrameBeforePaste;
      if (m_bSelectionShown)
        StartAnts();
      else
        StopAnts();
    }
    m_bGroupDrag = FALSE;
    m_bCopying = FALSE;
    m_bPasting = FALSE;
  }
}

void CKestruneView::OnEscape() {
  DiscardCarried();
  // A drag is undone even with a prototype still carried (it survives the Delete key):
  // the dragged symbols must not stay where they were refused.
  CancelDrag();
  if (m_nMode == MODE_BAND) {
    m_bSelectionShown = FALSE;
    StopAnts();
  }
  m_pLinkFrom = nullptr;
  m_pLinkTo = nullptr;
  m_nToolKind = 0;
  m_pWnd->Invalidate(true);
  m_bGroupDrag = FALSE;
  m_nMode = MODE_SELECT;
  SyncCapture();
}

void CKestruneView::OnDeleteSelection() {
  // A single drag is undone first: its symbol (or fresh copy) may be selected or not, and
  // must neither be deleted under the mouse nor stay half-moved. A group drag deletes
  // what it moves: the selection (for a copy-drag, the copies). A carried paste is only
  // abandoned: the drawing and its selection stay as they were before it.
  if (m_bPasting) {
    CancelDrag();
    m_nMode = MODE_SELECT;
    SyncCapture();
    return;
  }
  if (m_pDragged != nullptr) CancelDrag();
  DeleteCircuitSelection();
  m_pLinkFrom = nullptr;
  m_pLinkTo = nullptr;
  m_bCopying = FALSE;
  m_nMode = MODE_SELECT;
  m_bGroupDrag = FALSE;
  m_bSelectionShown = FALSE;
  StopAnts();
  SyncCapture();
}

void CKestruneView::OnDeleteSymbolButtonDown(POINT point) {
  CDataModel* pModel = GetModel();
  CLogicSymbol* pHit = pModel != nullptr ? pModel->HitTestSymbol(point.x, point.y) : nullptr;
  if (pHit == nullptr) {
    m_pWnd->MessageBeep();
    return;
  }
  if (DeleteCircuitSymbol(pHit)) {
    SetModified();
    m_pWnd->Invalidate(true);
  }
}

// ---------------------------------------------------------------------------
// Right button

void CKestruneView::OnRButtonDown(UINT /*nFlags*/, POINT point) {
  DropStaleReferences();
  // The symbol's action may open a dialog, which would swallow the drag's release (and a
  // view without a dialog host can show none).
  if (IsDragging() || m_nMode == MODE_BAND) {
    m_pWnd->MessageBeep();
    return;
  }
  CDataModel* pModel = GetModel();
  CLogicSymbol* pHit = pModel != nullptr ? pModel->HitTestSymbol(point.x, point.y) : nullptr;
  if (pHit == nullptr) return;
  if (m_pDialogs == nullptr) {
    m_pWnd->MessageBeep();
    return;
  }
  if (!pHit->Activate(*m_pDialogs)) return;
  if (auto* pMacro = dynamic_cast<CMacroSymbol*>(pHit); pMacro != nullptr && m_onOpenMacroViewer)
    m_onOpenMacroViewer(*pMacro);
  SetModified();
  m_pWnd->Invalidate(true);
}
