/*
 * Stores, measures and paints a text label. The font built by GetLabelFont serves both
 * CalcTextRect, which turns the text's size into m_rcText, and Draw, which lays the text out
 * inside that rectangle. Since m_rcText is a stored result, a change to the text, font or position
 * fields does not reach it until CalcTextRect runs again; only Offset moves it along.
 */
#include "symbols/logic_text.h"

#include <algorithm>
#include <cmath>

#include "symbols/symbol_common.h"

IMPLEMENT_SERIAL(CLogicText, CLogicSymbol, 0)

namespace {

constexpr uint8_t kDefaultCharset = 1;
constexpr uint8_t kOutTrueTypePrecision = 4;
constexpr uint8_t kClipAlwaysTrueType = 0x20;
constexpr uint8_t kPitchAndFamily = 4;
constexpr int kTextMargin = 2;

}  // namespace

int32_t LabelFontHeight(UINT nPointSize) {
  const UINT nSize = std::clamp(nPointSize, CLogicText::kMinPointSize, CLogicText::kMaxPointSize);
  // The negative sign asks for a character height rather than a cell height. Adding 0.5 before
  // truncating rounds to the nearest pixel: 10 points give 13.33 + 0.5 = 13.83, so -13. A size of
  // 0 is first raised to 1 and gives -1.
  return -static_cast<int32_t>(std::trunc(static_cast<double>(nSize) * 100.0 / 75.0 + 0.5));
}

CLogicText::CLogicText() {
  m_nKind = KIND_TEXT;
  m_nBitmapId = 0;
}

// m_rcText is still empty here, so HitTest finds nothing until CalcTextRect has measured the
// label.
CLogicText::CLogicText(const std::string& text) : CLogicText() {
  m_ptPos = POINT{100, 100};
  m_strText = text;
}

const CSymbolKindInfo* CLogicText::KindInfo() const { return KindInfoOf(*this); }

void CLogicText::DescribeFields(CSymbolFieldSink& sink) const {
  sink.Field("m_strText", m_strText);
  sink.Field("m_strFaceName", m_strFaceName);
  sink.Field("m_nPointSize", m_nPointSize);
  sink.Field("m_nWidth", m_nWidth);
  sink.Field("m_nWeight", m_nWeight);
  sink.Field("m_nAngle", m_nAngle);
  sink.Field("m_bTransparent", m_bTransparent);
  sink.Field("m_bUnderline", m_bUnderline);
  sink.Field("m_bStrikeOut", m_bStrikeOut);
  sink.Field("m_bItalic", m_bItalic);
  sink.Field("m_crText", m_crText);
  sink.Field("m_crBack", m_crBack);
  sink.Field("m_nAlign", m_nAlign);
  sink.Field("m_rcText", m_rcText);
  sink.Field("m_bFrame", m_bFrame);
  sink.Field("m_crFrame", m_crFrame);
}

// Both branches must name the fields in the same order, because the values are read back by
// position.
void CLogicText::Serialize(CArchive& ar) {
  SerializeCommonPart(*this, ar, KIND_TEXT);
  if (ar.IsStoring()) {
    ar.WriteString(m_strText);
    ar.WriteString(m_strFaceName);
    ar << m_nPointSize << m_nWidth << m_nWeight << m_nAngle << m_bTransparent << m_bUnderline << m_bStrikeOut
       << m_bItalic << m_crText << m_crBack << m_nAlign;
    ar.WriteRect(m_rcText);
    ar << m_bFrame << m_crFrame;
  } else {
    m_strText = ar.ReadString();
    m_strFaceName = ar.ReadString();
    ar >> m_nPointSize >> m_nWidth >> m_nWeight >> m_nAngle >> m_bTransparent >> m_bUnderline >> m_bStrikeOut >>
        m_bItalic >> m_crText >> m_crBack >> m_nAlign;
    ar.ReadRect(m_rcText);
    ar >> m_bFrame >> m_crFrame;
  }
}

void CLogicText::Offset(int dx, int dy) {
  CLogicSymbol::Offset(dx, dy);
  // m_rcText is in drawing coordinates, not relative to the anchor, so it has to move by the same
  // amount.
  OffsetRect(&m_rcText, dx, dy);
}

LOGFONT CLogicText::GetLabelFont() const {
  LOGFONT lf;
  lf.lfHeight = LabelFontHeight(m_nPointSize);
  lf.lfWidth = 0;
  // Whole turns do not change the direction; reducing first keeps a stored angle of any
  // size from overflowing the tenths of a degree.
  lf.lfEscapement = (m_nAngle % 360) * 10;
  lf.lfOrientation = 0;
  lf.lfWeight = m_nWeight;
  lf.lfItalic = static_cast<uint8_t>(m_bItalic & 0xFF);
  lf.lfUnderline = static_cast<uint8_t>(m_bUnderline & 0xFF);
  lf.lfStrikeOut = static_cast<uint8_t>(m_bStrikeOut & 0xFF);
  lf.lfCharSet = kDefaultCharset;
  lf.lfOutPrecision = kOutTrueTypePrecision;
  lf.lfClipPrecision = kClipAlwaysTrueType;
  lf.lfQuality = 0;
  lf.lfPitchAndFamily = kPitchAndFamily;
  lf.lfFaceName = m_strFaceName;
  return lf;
}

unsigned CLogicText::GetAlignFormat() const {
  switch (m_nAlign) {
    case 1: return DT_CENTER;
    case 2: return DT_RIGHT;
    default: return DT_LEFT;
  }
}

// The rectangle is measured horizontally even for a turned label.
void CLogicText::CalcTextRect(CDC* pDC) {
  const LOGFONT lfOld = pDC->SelectFont(GetLabelFont());
  // Measuring starts from an empty rectangle at the origin and is shifted to the anchor
  // afterwards. A text 40 by 15 at (100, 100) becomes (100, 100, 140, 115), then (98, 98, 142,
  // 117) with the margin.
  m_rcText = RECT{};
  pDC->DrawText(m_strText, m_rcText, DT_CALCRECT | DT_LEFT);
  OffsetRect(&m_rcText, m_ptPos.x, m_ptPos.y);
  InflateRect(&m_rcText, kTextMargin, kTextMargin);
  pDC->SelectFont(lfOld);
}

void CLogicText::Draw(CDC* pDC) {
  RECT rc{};
  GetBodyRect(rc);
  CDCStateGuard guard(pDC);
  pDC->SelectFont(GetLabelFont());
  pDC->SetTextColor(m_crText);
  pDC->SetBkColor(m_crBack);
  if (m_bTransparent) {
    pDC->SetBkMode(TRANSPARENT);
  } else {
    pDC->SetBkMode(OPAQUE);
    pDC->SelectBrush(CBrush{false, m_crBack});
    pDC->SelectPen(CPen{PS_NULL, 0, m_crBack});
    pDC->Rectangle(rc);
  }
  // DrawText takes the rectangle by a reference it can write to, so it gets a copy and the frame
  // still uses the body rectangle.
  RECT rcLayout = rc;
  pDC->DrawText(m_strText, rcLayout, GetAlignFormat() | DT_WORDBREAK);
  if (m_bFrame) {
    pDC->SelectBrush(CBrush{true, RGB(0, 0, 0)});
    pDC->SelectPen(CPen{PS_SOLID, 0, m_crFrame});
    pDC->Rectangle(rc);
  }
}
