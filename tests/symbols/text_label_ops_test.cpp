/*
 * Exercises the operations that act on the selected text labels of a circuit: queries for a value
 * the selection shares, toggles, size changes, and setters for face, alignment and colours. The
 * fixture builds one circuit of three labels and an AND gate; a test marks some labels as
 * selected, sets their fields directly, calls an operation on the model and reads the fields back.
 * Labels left unselected serve as the control. Operations that measure text take a recording
 * device context, while setters called without one leave the rectangle to a separate
 * recalculation.
 */
#include <gtest/gtest.h>

#include "symbols/symbol_and.h"
#include "symbols/text_label_ops.h"
#include "tests/fakes/recording_dc.h"
#include "tests/symbols/symbol_test_util.h"

namespace {

// A circuit with three labels and a gate; the test chooses which are selected.
class TextLabelOps : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      auto pLabel = std::make_unique<CLogicText>("texto " + std::to_string(i));
      pLabel->SetFloating(FALSE);
      pLabel->MoveTo(50, 50 + 60 * i);
      // The raw pointer has to be taken before the move below, which leaves pLabel null. From then
      // on the model owns the label and m_labels merely observes it.
      m_labels.push_back(pLabel.get());
      m_model.AddSymbol(std::move(pLabel));
    }
    m_pGate = Place<CSymbol_AND>(m_model, 300, 100);
  }
  // Adds to the selection and clears nothing, so a second call extends the first. The indexes go
  // to m_labels unchecked and must be 0 to 2.
  void Select(std::initializer_list<int> which) {
    for (int i : which) m_labels[i]->SetSelected(TRUE);
  }

  CDataModel m_model;
  std::vector<CLogicText*> m_labels;
  CSymbol_AND* m_pGate = nullptr;
  CRecordingDC m_dc;
};

TEST_F(TextLabelOps, QueriesReportTheSharedValueOnlyAmongSelectedLabels) {
  // With nothing selected the queries give 0, -1 and an empty string, the same answers as for a
  // mixed selection below. HasSelectedTexts is what tells the two situations apart.
  EXPECT_EQ(GetSelectedTextWeight(m_model), 0);
  EXPECT_EQ(GetSelectedTextItalic(m_model), -1);
  EXPECT_EQ(GetSelectedTextFace(m_model), "");
  EXPECT_FALSE(HasSelectedTexts(m_model));

  m_pGate->SetSelected(TRUE);    // never a label, whatever its state
  m_labels[2]->m_nWeight = 700;  // not selected: ignored
  m_labels[2]->m_strFaceName = "Courier New";
  Select({0, 1});
  // The vectors compare in order, so the labels must come back in the order they were added to the
  // model.
  EXPECT_EQ(GetSelectedTexts(m_model), (std::vector<CLogicText*>{m_labels[0], m_labels[1]}));
  // 400 and Arial are what a new label starts with. Had label 2 been counted, its 700 would have
  // made the weights differ and the answer 0.
  EXPECT_EQ(GetSelectedTextWeight(m_model), 400);
  EXPECT_EQ(GetSelectedTextItalic(m_model), 0);
  EXPECT_EQ(GetSelectedTextFace(m_model), "Arial");

  m_labels[1]->m_bItalic = TRUE;
  m_labels[1]->m_nWeight = 700;
  m_labels[1]->m_strFaceName = "Courier New";
  // Label 0 is upright and label 1 italic, so the answer is -1, which is distinct from a shared 0
  // or 1.
  EXPECT_EQ(GetSelectedTextItalic(m_model), -1);
  EXPECT_EQ(GetSelectedTextWeight(m_model), 0);
  EXPECT_EQ(GetSelectedTextFace(m_model), "");
}

TEST_F(TextLabelOps, BoldOfMixedWeightsGoesNormalThenBold) {
  Select({0, 1});
  m_labels[0]->m_nWeight = 700;
  ToggleSelectedTextBold(m_model, &m_dc);
  EXPECT_EQ(m_labels[0]->m_nWeight, 400);
  EXPECT_EQ(m_labels[1]->m_nWeight, 400);
  ToggleSelectedTextBold(m_model, &m_dc);
  EXPECT_EQ(m_labels[0]->m_nWeight, 700);
  EXPECT_EQ(m_labels[1]->m_nWeight, 700);
  EXPECT_EQ(m_labels[2]->m_nWeight, 400);
  // Neither the fixture nor this test calls CalcTextRect, so a rectangle that is no longer empty
  // shows that the toggle measured the label.
  EXPECT_FALSE(IsRectEmpty(m_labels[0]->m_rcText)) << "the rectangles are measured again";
}

TEST_F(TextLabelOps, FlagTogglesTurnOnOnlyFromASharedOff) {
  using Toggle = void (*)(CDataModel&, CRecordingDC&);
  // Pairs a flag, as a pointer to member, with its toggle, so one loop can test them all. The
  // lambdas capture nothing and therefore convert to the plain function pointer; two of them
  // ignore the device context because their toggles take none.
  struct Case {
    const char* name;
    BOOL CLogicText::*pFlag;
    Toggle toggle;
  };
  const Case cases[] = {
      {"italic", &CLogicText::m_bItalic, [](CDataModel& m, CRecordingDC& dc) { ToggleSelectedTextItalic(m, &dc); }},
      {"underline", &CLogicText::m_bUnderline,
       [](CDataModel& m, CRecordingDC& dc) { ToggleSelectedTextUnderline(m, &dc); }},
      {"strike-out", &CLogicText::m_bStrikeOut,
       [](CDataModel& m, CRecordingDC& dc) { ToggleSelectedTextStrikeOut(m, &dc); }},
      {"transparent", &CLogicText::m_bTransparent,
       [](CDataModel& m, CRecordingDC&) { ToggleSelectedTextTransparent(m); }},
      {"frame", &CLogicText::m_bFrame, [](CDataModel& m, CRecordingDC&) { ToggleSelectedTextFrame(m); }},
  };
  Select({0, 1});
  // The selection stays in place for the whole loop. Each case works on a different field, so the
  // values one case leaves behind do not disturb the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_labels[0]->*c.pFlag = TRUE;  // mixed: off
    m_labels[1]->*c.pFlag = FALSE;
    c.toggle(m_model, m_dc);
    EXPECT_EQ(m_labels[0]->*c.pFlag, FALSE);
    EXPECT_EQ(m_labels[1]->*c.pFlag, FALSE);
    c.toggle(m_model, m_dc);  // all off: on
    EXPECT_EQ(m_labels[0]->*c.pFlag, TRUE);
    EXPECT_EQ(m_labels[1]->*c.pFlag, TRUE);
    c.toggle(m_model, m_dc);  // all on: off
    EXPECT_EQ(m_labels[0]->*c.pFlag, FALSE);
    EXPECT_EQ(m_labels[2]->*c.pFlag, FALSE) << "an unselected label is left alone";
  }
}

TEST_F(TextLabelOps, SameSizeTakesTheFirstSelectedLabelsSize) {
  m_labels[0]->m_nPointSize = 10;
  m_labels[1]->m_nPointSize = 14;
  m_labels[2]->m_nPointSize = 20;
  Select({0, 1, 2});
  MatchSelectedTextSize(m_model, &m_dc);
  // Label 0 is first in the model, so 10 wins; taking the last or the largest size would have
  // given 20.
  for (CLogicText* p : m_labels) EXPECT_EQ(p->m_nPointSize, 10u);
  EXPECT_EQ(m_labels[2]->m_rcText.Height(), m_labels[1]->m_rcText.Height());
}

TEST_F(TextLabelOps, GrowAndShrinkRemeasureAndStopAtTheSizeLimits) {
  Select({1});
  // Measured first to get a real baseline. Without it the height would be 0 and any measurement at
  // all would pass as growth.
  m_labels[1]->CalcTextRect(&m_dc);
  const int nHeight = m_labels[1]->m_rcText.Height();
  GrowSelectedTexts(m_model, &m_dc);
  EXPECT_EQ(m_labels[1]->m_nPointSize, 12u);
  EXPECT_GT(m_labels[1]->m_rcText.Height(), nHeight);
  EXPECT_EQ(m_labels[0]->m_nPointSize, 11u);

  // At the lower limit the size must stay put: one step down from 1 would be 0, which is below the
  // smallest size a label can take.
  m_labels[1]->m_nPointSize = 1;
  ShrinkSelectedTexts(m_model, &m_dc);
  EXPECT_EQ(m_labels[1]->m_nPointSize, 1u);
  m_labels[1]->m_nPointSize = CLogicText::kMaxPointSize;
  GrowSelectedTexts(m_model, &m_dc);
  EXPECT_EQ(m_labels[1]->m_nPointSize, CLogicText::kMaxPointSize);
}

TEST_F(TextLabelOps, FaceAlignAndColoursReachEverySelectedLabel) {
  Select({0, 2});
  SetSelectedTextFace(m_model, "Verdana");
  SetSelectedTextAlign(m_model, 1);
  SetSelectedTextColor(m_model, RGB(1, 2, 3));
  SetSelectedTextBackColor(m_model, RGB(4, 5, 6));
  // The setters above received no device context, so this call is what fills the rectangles
  // checked below.
  RecalcSelectedTextRects(m_model, &m_dc);
  for (int i : {0, 2}) {
    EXPECT_EQ(m_labels[i]->m_strFaceName, "Verdana");
    EXPECT_EQ(m_labels[i]->m_nAlign, 1);
    EXPECT_EQ(m_labels[i]->m_crText, RGB(1, 2, 3));
    EXPECT_EQ(m_labels[i]->m_crBack, RGB(4, 5, 6));
    EXPECT_FALSE(IsRectEmpty(m_labels[i]->m_rcText));
  }
  EXPECT_EQ(m_labels[1]->m_strFaceName, "Arial");
  EXPECT_TRUE(IsRectEmpty(m_labels[1]->m_rcText));
  EXPECT_EQ(GetSelectedTextFace(m_model), "Verdana");
}

}  // namespace
