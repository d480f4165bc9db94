// The text-format bar's face box logic: which faces it lists, which entry it shows, and
// where a chosen face goes.
#include <gtest/gtest.h>

#include "app/font_toolbar.h"
#include "symbols/logic_text.h"
#include "tests/editor/view_fixture.h"
#include "tests/fakes/recording_dc.h"

namespace {

// A list box with an edit field, as the bar sees it.
class CListFaceBox : public CFaceBox {
 public:
  void AddString(const std::string& face) override { m_entries.push_back(face); }
  int GetCount() const override { return static_cast<int>(m_entries.size()); }
  std::string GetLBText(int nIndex) const override { return m_entries.at(static_cast<size_t>(nIndex)); }
  void SetCurSel(int nIndex) override {
    m_nSel = nIndex;
    m_strEdit = nIndex >= 0 ? m_entries.at(static_cast<size_t>(nIndex)) : std::string();
  }
  void SetEditText(const std::string& text) override { m_strEdit = text; }

  std::vector<std::string> m_entries;
  int m_nSel = -1;
  std::string m_strEdit;
};

TEST(FontToolBar, ListsEachTrueTypeFaceOnceSortedIgnoringCase) {
  const std::vector<ENUMFONTFACE> fonts = {
      {"Times New Roman", true}, {"Courier", false}, {"arial Black", true}, {"Arial", true},
      {"Times New Roman", true}, {"", true},         {"Zapf", true},        {"System", false},
  };
  EXPECT_EQ(CFontToolBar::ListFaces(fonts),
            (std::vector<std::string>{"Arial", "arial Black", "Times New Roman", "Zapf"}));
  EXPECT_TRUE(CFontToolBar::ListFaces({}).empty());
}

// The names must read at a glance: the desktop's interface face, not a tiny thin one.
TEST(FontToolBar, FaceBoxFontIsTheInterfaceFaceAtALegibleSize) {
  const LOGFONT lf = CFontToolBar::GetFaceBoxFont();
  EXPECT_LE(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfFaceName, "");
  EXPECT_EQ(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut, 0);
}

class FontToolBarBox : public ::testing::Test, public CViewScene {
 protected:
  void SetUp() override {
    m_bar.AttachFaceBox(&m_box);
    m_bar.SetActiveView([this] { return m_pActive; });
    m_bar.FillFaceBox({{"Courier New", true}, {"Arial Black", true}, {"Arial", true}, {"Symbol", false}});
  }
  CListFaceBox m_box;
  CFontToolBar m_bar;
  CKestruneView* m_pActive = &m_view;
};

TEST_F(FontToolBarBox, ShowsTheFirstEntryBeginningWithTheFaceAndNothingForMixedFaces) {
  ASSERT_EQ(m_box.m_entries, (std::vector<std::string>{"Arial", "Arial Black", "Courier New"}));
  const struct {
    const char* face;
    int nSel;
    const char* edit;
  } kCases[] = {
      {"Arial", 0, "Arial"},
      {"arial b", 1, "Arial Black"},  // a beginning, ignoring case
      {"Courier New", 2, "Courier New"},
      {"", -1, ""},                // labels of different faces
      {"Gentium", -1, "Gentium"},  // a face that is not installed shows its name
  };
  for (const auto& c : kCases) {
    m_bar.ShowFace(c.face);
    EXPECT_EQ(m_box.m_nSel, c.nSel) << c.face;
    EXPECT_EQ(m_box.m_strEdit, c.edit) << c.face;
  }
}

TEST_F(FontToolBarBox, AChosenEntryGoesToTheActiveView) {
  auto pLabel = std::make_unique<CLogicText>("texto");
  pLabel->SetSelected(TRUE);
  CLogicText* p = pLabel.get();
  Model().AddSymbol(std::move(pLabel));
  m_bar.OnSelChangeFace(2);
  EXPECT_EQ(p->m_strFaceName, "Courier New");
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFaceName(), "Arial") << "with a selected label the view's face stays";

  p->SetSelected(FALSE);
  m_bar.OnSelChangeFace(1);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFaceName(), "Arial Black");
  m_bar.OnSelChangeFace(3);  // no such entry
  m_bar.OnSelChangeFace(-1);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFaceName(), "Arial Black");
  m_pActive = nullptr;  // no view to take it
  m_bar.OnSelChangeFace(0);
  EXPECT_EQ(m_view.Features().TextFormat().GetTextFaceName(), "Arial Black");
}

TEST(FontToolBar, WithoutAFaceBoxNothingIsShownOrChosen) {
  CFontToolBar bar;
  bar.FillFaceBox({{"Arial", true}});
  bar.ShowFace("Arial");
  bar.OnSelChangeFace(0);
  EXPECT_EQ(bar.FindFaceEntry("Arial"), -1);
}

}  // namespace
