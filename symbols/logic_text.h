#pragma once

#include <string>

#include "model/logic_symbol.h"
#include "platform/dc.h"

// A free text label: lines of text in a chosen font and colours, optionally on a filled
// background and inside a frame, horizontal or turned by 90 degrees. It takes no part
// in the simulation. m_ptPos is the text's top-left corner; m_rcText, measured by
// CalcTextRect, is the label's body, hit area and drawing area.
class CLogicText : public CLogicSymbol {
  DECLARE_SERIAL(CLogicText)
 public:
  // Sizes the editor lets a label take; the font of a stored size outside them is
  // built at the nearest of the two, so a damaged file cannot ask for a giant font.
  static constexpr UINT kMinPointSize = 1;
  static constexpr UINT kMaxPointSize = 999;

  std::string m_strText;  // lines separated by "\r\n"
  std::string m_strFaceName = "Arial";
  UINT m_nPointSize = 11;
  int32_t m_nWidth = 0;     // stored, not used for drawing
  int32_t m_nWeight = 400;  // 400 normal, 700 bold
  int32_t m_nAngle = 0;     // 0 or 90 degrees, counter-clockwise
  BOOL m_bTransparent = FALSE;
  BOOL m_bUnderline = FALSE;
  BOOL m_bStrikeOut = FALSE;
  BOOL m_bItalic = FALSE;
  COLORREF m_crText = RGB(0, 0, 0);
  COLORREF m_crBack = RGB(255, 255, 255);
  int32_t m_nAlign = 0;  // 0 left, 1 centre, 2 right
  RECT m_rcText{};
  BOOL m_bFrame = FALSE;
  COLORREF m_crFrame = RGB(0, 0, 0);

  CLogicText();                                  // serial construction
  explicit CLogicText(const std::string& text);  // the text tool's new label, at (100, 100)
  CLogicText(const CLogicText& other) = default;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CLogicSymbol> Clone() const override { return std::make_unique<CLogicText>(*this); }
  void Draw(CDC* pDC) override;
  void Evaluate() override {}
  bool DescribeStep(CBatchStepBuilder& builder) const override {
    (void)builder;
    return true;
  }
  const CSymbolKindInfo* KindInfo() const override;
  void GetBodyRect(RECT& rc) const override { rc = m_rcText; }
  void DescribeFields(CSymbolFieldSink& sink) const override;
  void Offset(int dx, int dy) override;
  BOOL HitTest(POINT pt) const override { return PtInRect(m_rcText, pt); }

  // The font every operation on the label builds from its fields.
  LOGFONT GetLabelFont() const;
  // Measures the text, unwrapped and unturned, into m_rcText with a 2-pixel margin.
  void CalcTextRect(CDC* pDC);
  // The DrawText alignment of m_nAlign; an unknown value lays out flush left.
  unsigned GetAlignFormat() const;
};

// Character height of a label font for a size in points, at 96 pixels per inch:
// 11 points give -15, 18 give -24.
int32_t LabelFontHeight(UINT nPointSize);
