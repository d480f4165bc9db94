#include "symbols/symbol_pulse.h"

#include "model/batch_step_builder.h"

#include "symbols/dlg_delay.h"

IMPLEMENT_SERIAL(CSymbol_PULSE, CLogicSymbol, 0)

CSymbol_PULSE::CSymbol_PULSE(PrototypeTag) {
  m_nKind = KIND_PULSE;
  UpdateBitmapId();
  SetRect(&m_rcBounds, -30, -25, 30, 25);
  CLogicSymbol::Offset(kPrototypeOffset, kPrototypeOffset);
  AddOutputs(1);
}

void CSymbol_PULSE::Serialize(CArchive& ar) {
  SerializeCommonPart(*this, ar, KIND_PULSE);
  if (ar.IsStoring()) {
    ar << m_nState << m_nInterval;
  } else {
    ar >> m_nState >> m_nInterval;
    m_nTicks = 0;
  }
}

// The count wraps around like the 32-bit counter it is, so an interval of 0 or below
// (only from a file) is reached only after the wrap: in practice the level holds.
void CSymbol_PULSE::Tick() {
  m_nTicks = static_cast<int32_t>(static_cast<uint32_t>(m_nTicks) + 1u);
  if (m_nTicks == m_nInterval) {
    m_nTicks = 0;
    m_nState = (m_nState == 0) ? 1 : 0;
  }
}

BOOL CSymbol_PULSE::Activate(CDialogHost& host) {
  CDlgDelay dlg;
  dlg.m_pCaption = nullptr;
  dlg.m_nInterval = static_cast<unsigned>(m_nInterval);
  if (dlg.DoModal(host) != IDOK) return FALSE;
  m_nInterval = static_cast<int32_t>(dlg.m_nInterval);
  m_nTicks = 0;
  return TRUE;
}

void CSymbol_PULSE::Draw(CDC* pDC) {
  DrawImage(pDC);
  {
    CDCStateGuard guard(pDC);
    const COLORREF crRed = RGB(255, 0, 0);
    pDC->SelectPen(CPen{PS_SOLID, 0, crRed});
    const int cx = m_ptPos.x, cy = m_ptPos.y;
    if (m_nState != 0) {
      pDC->SelectBrush(CBrush{false, crRed});
      pDC->Rectangle(RECT{cx - 3, cy - 4, cx + 9, cy + 8});
    }
    pDC->MoveTo(POINT{cx - 8, cy + 8});
    pDC->LineTo(POINT{cx + 14, cy + 8});
  }
  for (auto& pOutput : m_outputs) DrawContactDot(pDC, *pOutput);
}

// Between two ticks the generator is a source holding its level.
bool CSymbol_PULSE::DescribeStep(CBatchStepBuilder& builder) const {
  std::vector<const CLogicContact*> outputs;
  if (!m_outputs.empty()) outputs.push_back(m_outputs.front().get());
  builder.Source(*this, outputs, m_nState != 0 ? 1u : 0u, 1);
  return true;
}
