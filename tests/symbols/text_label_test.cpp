/*
 * Follows a single text label from its fields to its output, and tests the dialog that enters
 * text. Values set directly on the label are traced into the font it builds, the rectangle it
 * measures and the drawing calls it records. CalcTextRect comes before hit tests and drawing
 * because both work from the stored rectangle. Copies made by Clone and by a trip through an
 * archive are compared field by field. The dialog runs against a scripted host, whose actions are
 * queued before DoModal plays them.
 */
#include <gtest/gtest.h>

#include "symbols/dlg_input_text.h"
#include "symbols/logic_text.h"
#include "tests/fakes/recording_dc.h"
#include "tests/fakes/scripted_dialog_host.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

TEST(TextLabel, FontHeightFromPointSize) {
  // The heights are points times 96 / 72, rounded and negated: 11 gives 14.67 and so -15, 10 gives
  // 13.33 and so -13. In a LOGFONT a negative height asks for the character height instead of the
  // cell height.
  const std::pair<UINT, int32_t> cases[] = {{11, -15}, {18, -24}, {10, -13}, {1, -1}, {72, -96}};
  for (auto [nSize, nHeight] : cases) EXPECT_EQ(LabelFontHeight(nSize), nHeight) << nSize;
  // Sizes a damaged file may hold are built at the nearest size a label can take.
  EXPECT_EQ(LabelFontHeight(0), LabelFontHeight(1));
  // The largest UINT has to be limited before any arithmetic, since multiplying it or turning it
  // into a signed number first would lose its size.
  EXPECT_EQ(LabelFontHeight(0xFFFFFFFFu), LabelFontHeight(CLogicText::kMaxPointSize));
}

TEST(TextLabel, LabelFontCarriesTheFields) {
  CLogicText label("Hola");
  label.m_nPointSize = 18;
  label.m_nWeight = 700;
  label.m_nAngle = 90;
  label.m_bItalic = TRUE;
  label.m_bUnderline = 0x100;  // only the low byte counts
  label.m_bStrikeOut = TRUE;
  label.m_strFaceName = "Courier New";
  const LOGFONT lf = label.GetLabelFont();
  EXPECT_EQ(lf.lfHeight, -24);
  EXPECT_EQ(lf.lfWidth, 0);
  // The label holds degrees and the LOGFONT tenths of a degree, so 90 becomes 900. The orientation
  // below stays 0.
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfOrientation, 0);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  // 0x100 is true as a BOOL, but the LOGFONT member is a single byte and keeps just the low eight
  // bits, which are 0.
  EXPECT_EQ(lf.lfUnderline, 0);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, 1);
  EXPECT_EQ(lf.lfOutPrecision, 4);
  EXPECT_EQ(lf.lfClipPrecision, 0x20);
  EXPECT_EQ(lf.lfQuality, 0);
  EXPECT_EQ(lf.lfPitchAndFamily, 4);
  EXPECT_EQ(lf.lfFaceName, "Courier New");
}

TEST(TextLabel, NewLabelDefaults) {
  CLogicText label("Hola");
  EXPECT_EQ(label.Kind(), KIND_TEXT);
  EXPECT_EQ(label.BitmapId(), 0);
  EXPECT_EQ(label.Pos(), (POINT{100, 100}));
  EXPECT_TRUE(label.IsFloating());
  EXPECT_EQ(label.m_strFaceName, "Arial");
  EXPECT_EQ(label.m_nPointSize, 11u);
  EXPECT_EQ(label.m_nWeight, 400);
  EXPECT_EQ(label.m_crBack, RGB(255, 255, 255));
  // Construction does not measure the text, as that needs a device context. The rectangle stays
  // empty until CalcTextRect runs.
  EXPECT_EQ(label.m_rcText, RECT{});
  EXPECT_TRUE(label.Inputs().empty() && label.Outputs().empty());
  // Built without a text, the label starts at the origin and not at (100, 100), yet has the same
  // kind.
  CLogicText serial;
  EXPECT_EQ(serial.Pos(), (POINT{0, 0}));
  EXPECT_EQ(serial.Kind(), KIND_TEXT);
}

TEST(TextLabel, RectangleFitsTheWidestLineAndAllLinesWithAMargin) {
  CLogicText label("abc\r\nabcdef");
  label.m_nPointSize = 18;
  label.m_nAngle = 90;  // measured unturned all the same
  CRecordingDC dc;
  label.CalcTextRect(&dc);
  LOGFONT lf = label.GetLabelFont();
  const int w = CRecordingDC::CharWidth(lf), h = CRecordingDC::LineHeight(lf);
  // The label stands at (100, 100) and the margin is 2 on each side: 100 - 2 = 98 for left and
  // top, 100 + 2 plus six characters of "abcdef" for the right, and 100 + 2 plus two line heights
  // for the bottom.
  EXPECT_EQ(label.m_rcText, (RECT{98, 98, 102 + 6 * w, 102 + 2 * h}));
  auto measures = dc.CallsOf("DrawText");
  ASSERT_EQ(measures.size(), 1u);
  // Measuring must ask for the rectangle and must not wrap words, or a long line could be folded
  // and come out too narrow. The mask leaves other format flags unchecked.
  EXPECT_EQ(measures[0].nFormat & (DT_CALCRECT | DT_WORDBREAK), unsigned{DT_CALCRECT});
  EXPECT_EQ(measures[0].state.font, lf);
  EXPECT_EQ(dc.State().font, LOGFONT{}) << "the previous font is put back";
}

TEST(TextLabel, MovingCarriesTheRectangleAndHitsUseIt) {
  CLogicText label("abc");
  CRecordingDC dc;
  label.CalcTextRect(&dc);
  const RECT rc = label.m_rcText;
  label.MoveTo(300, 200);
  EXPECT_EQ(label.Pos(), (POINT{300, 200}));
  // The move from (100, 100) to (300, 200) shifts all four edges by 200 and 100. MoveTo has no
  // device context, so the rectangle is carried along and not measured anew.
  EXPECT_EQ(label.m_rcText, (RECT{rc.left + 200, rc.top + 100, rc.right + 200, rc.bottom + 100}));
  EXPECT_EQ(label.GetBody(), label.m_rcText);
  // The left and top edges belong to the label, the right edge does not, as is usual for a RECT.
  EXPECT_TRUE(label.HitTest(POINT{label.m_rcText.left, label.m_rcText.top}));
  EXPECT_FALSE(label.HitTest(POINT{label.m_rcText.right, label.m_rcText.top}));
  EXPECT_FALSE(label.HitTest(POINT{300, 200 + 500}));
}

TEST(TextLabel, DrawOpaqueFillsThenWritesThenFrames) {
  CLogicText label("uno\r\ndos");
  label.m_bTransparent = FALSE;
  label.m_crBack = RGB(0, 255, 0);
  label.m_crText = RGB(10, 20, 30);
  label.m_nAlign = 1;
  label.m_bFrame = TRUE;
  label.m_crFrame = RGB(255, 0, 255);
  label.m_nAngle = 90;
  CRecordingDC dc;
  label.CalcTextRect(&dc);
  // Measuring also records a DrawText, which would otherwise be counted as part of the drawing.
  dc.ClearCalls();
  label.Draw(&dc);
  std::vector<std::string> ops;
  for (const auto& c : dc.Calls())
    if (c.op == "Rectangle" || c.op == "DrawText") ops.push_back(c.op);
  // The order matters: a background painted after the text would cover it.
  EXPECT_EQ(ops, (std::vector<std::string>{"Rectangle", "DrawText", "Rectangle"}));
  auto rects = dc.CallsOf("Rectangle");
  EXPECT_EQ(rects[0].rc, label.m_rcText);
  EXPECT_EQ(rects[0].state.brush, (CBrush{false, RGB(0, 255, 0)}));
  // The fill has no outline of its own; the border comes from the second rectangle.
  EXPECT_EQ(rects[0].state.pen.nStyle, PS_NULL);
  EXPECT_EQ(rects[1].rc, label.m_rcText);
  // The frame is drawn over the finished text, so it needs a null brush to leave the inside
  // untouched.
  EXPECT_TRUE(rects[1].state.brush.bNull);
  EXPECT_EQ(rects[1].state.pen, (CPen{PS_SOLID, 0, RGB(255, 0, 255)}));
  auto text = dc.CallsOf("DrawText")[0];
  EXPECT_EQ(text.rc, label.m_rcText);
  // Alignment 1 means centred. Unlike the measuring call, drawing does wrap words.
  EXPECT_EQ(text.nFormat, unsigned{DT_CENTER | DT_WORDBREAK});
  EXPECT_EQ(text.state.crText, RGB(10, 20, 30));
  EXPECT_EQ(text.state.crBk, RGB(0, 255, 0));
  EXPECT_EQ(text.state.nBkMode, OPAQUE);
  EXPECT_EQ(text.state.font.lfEscapement, 900);
}

TEST(TextLabel, DrawTransparentPaintsNoBackground) {
  CLogicText label("uno");
  label.m_bTransparent = TRUE;
  label.m_nAlign = 2;
  CRecordingDC dc;
  label.CalcTextRect(&dc);
  dc.ClearCalls();
  label.Draw(&dc);
  // No frame was asked for either, so not one rectangle may be drawn.
  EXPECT_EQ(dc.Count("Rectangle"), 0);
  auto text = dc.CallsOf("DrawText");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].state.nBkMode, TRANSPARENT);
  EXPECT_EQ(text[0].nFormat, unsigned{DT_RIGHT | DT_WORDBREAK});
}

TEST(TextLabel, CopyAndStorageKeepEveryField) {
  CLogicText label("línea 1\r\nlínea 2");
  label.m_strFaceName = "Times New Roman";
  label.m_nPointSize = 14;
  label.m_nWidth = 3;
  label.m_nWeight = 700;
  label.m_nAngle = 90;
  label.m_bTransparent = TRUE;
  label.m_bUnderline = TRUE;
  label.m_bStrikeOut = TRUE;
  label.m_bItalic = TRUE;
  label.m_crText = RGB(1, 2, 3);
  label.m_crBack = RGB(4, 5, 6);
  label.m_nAlign = 2;
  // Set by hand and unrelated to the text, so a copy that measured again instead of keeping the
  // stored value would fail.
  label.m_rcText = RECT{1, 2, 3, 4};
  label.m_bFrame = TRUE;
  label.m_crFrame = RGB(7, 8, 9);
  // Selection is a passing state, as is the floating one the label still has from its
  // construction. Both copies must come out unselected and not floating, unlike their source.
  label.SetSelected(TRUE);
  auto check = [&](const CLogicText& t) {
    EXPECT_EQ(t.m_strText, label.m_strText);
    EXPECT_EQ(t.m_strFaceName, label.m_strFaceName);
    EXPECT_EQ(t.m_nPointSize, 14u);
    EXPECT_EQ(t.m_nWidth, 3);
    EXPECT_EQ(t.m_nWeight, 700);
    EXPECT_EQ(t.m_nAngle, 90);
    EXPECT_TRUE(t.m_bTransparent && t.m_bUnderline && t.m_bStrikeOut && t.m_bItalic && t.m_bFrame);
    EXPECT_EQ(t.m_crText, RGB(1, 2, 3));
    EXPECT_EQ(t.m_crBack, RGB(4, 5, 6));
    EXPECT_EQ(t.m_nAlign, 2);
    EXPECT_EQ(t.m_rcText, (RECT{1, 2, 3, 4}));
    EXPECT_EQ(t.m_crFrame, RGB(7, 8, 9));
    EXPECT_EQ(t.Kind(), KIND_TEXT);
    EXPECT_FALSE(t.IsFloating());
    EXPECT_FALSE(t.IsSelected());
  };
  std::unique_ptr<CLogicSymbol> pClone(label.Clone());
  // The cast to a reference throws if the clone is not a label, so a clone of the wrong class
  // cannot pass unnoticed.
  check(dynamic_cast<CLogicText&>(*pClone));
  // The loaded label is owned by a temporary that lives until the end of this statement, long
  // enough for the check.
  check(*RoundTrip(label));
}

TEST(TextLabel, RightClickReportsAChangeButChangesNothing) {
  CScriptedDialogHost host;
  CLogicText label("x");
  EXPECT_TRUE(label.Activate(host));
  EXPECT_EQ(label.m_strText, "x");
}

TEST(InputTextDialog, ChecksTheRadioOfTheAngleAndReturnsLinesWithCrLf) {
  CDlgInputText dlg;
  CScriptedDialogHost host;
  host.Type(1008, "uno\ndos").Click(1010).PressOK();
  EXPECT_EQ(dlg.DoModal(host), IDOK);
  EXPECT_EQ(host.LastRun().nTemplateId, 349);
  EXPECT_TRUE(host.LastRun().initialChecks.at(1009));
  // The control may be missing from the map, in which case at() would throw; count() is asked
  // first.
  EXPECT_FALSE(host.LastRun().initialChecks.count(1010) && host.LastRun().initialChecks.at(1010));
  EXPECT_EQ(dlg.m_nAngle, 90);
  EXPECT_EQ(dlg.m_strText, "uno\r\ndos");

  CDlgInputText again;
  again.m_nAngle = 90;
  host.Click(1009).PressCancel();
  EXPECT_EQ(again.DoModal(host), IDCANCEL);
  EXPECT_TRUE(host.LastRun().initialChecks.at(1010));
  // The click changes the angle from 90 to 0 even though the dialog is then cancelled, so a caller
  // has to look at the result of DoModal before using the members.
  EXPECT_EQ(again.m_nAngle, 0);
}

TEST(InputTextDialog, LineBreaksAreNormalised) {
  // A pair, a lone LF and a lone CR each become one CR LF. The pair has to be taken as a unit, or
  // it would turn into two breaks.
  EXPECT_EQ(NormalizeLineBreaks("a\r\nb\nc\rd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(NormalizeLineBreaks(""), "");
  EXPECT_EQ(NormalizeLineBreaks("\n\n"), "\r\n\r\n");
}

}  // namespace
