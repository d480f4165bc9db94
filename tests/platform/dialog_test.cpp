// Data exchange and validation of the plain dialog layer, through a host that holds the
// control texts and records the validation reports.
#include "platform/dialog.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks that one exchange routine serves both directions of a dialog. OnInitDialog copies the
// members of CIntervalDialog into the text and limit maps of TextHost, and OnOK reads the texts
// back, validates them and reports the first failure. The parameterised test feeds texts straight
// into the host, so each case starts as if the user had already typed them.
class TextHost : public CDialogHost {
 public:
  std::map<int, std::string> m_texts;
  std::map<int, int> m_limits;
  std::vector<std::pair<std::string, int>> m_reports;  // message, control focused

  int RunModal(CDialog&) override { return IDOK; }
  // Indexing the map makes an empty entry for a control that was never set, so an unset control
  // reads as empty text.
  std::string GetDlgItemText(int nId) override { return m_texts[nId]; }
  void SetDlgItemText(int nId, const std::string& text) override { m_texts[nId] = text; }
  void CheckDlgButton(int, bool) override {}
  bool IsDlgButtonChecked(int) override { return false; }
  void SetWindowText(const std::string&) override {}
  void SetIcon(int) override {}
  void SetLimitText(int nId, int nMaxChars) override { m_limits[nId] = nMaxChars; }
  // The platform holds no words: this host names the report and its arguments.
  std::string ValidationText(VALIDATIONTEXT nText, const std::vector<std::string>& args) override {
    std::string text = nText == VALIDATION_NOT_UNSIGNED ? "not unsigned"
                       : nText == VALIDATION_RANGE      ? "range"
                       : nText == VALIDATION_MAX_CHARS  ? "max chars"
                                                        : "?";
    // Arguments follow in the order given, each after a space: a range failure with 1 and 600
    // reads "range 1 600".
    for (const std::string& arg : args) text += " " + arg;
    return text;
  }
  void ReportValidationFailure(const std::string& message, int nId) override { m_reports.emplace_back(message, nId); }
  void MessageBox(const std::string&) override {}
};

// An interval 1 to 600 in control 1001 and a name of at most 8 characters in 1002.
class CIntervalDialog : public CDialog {
 public:
  CIntervalDialog() : CDialog(333) {}
  unsigned m_nInterval = 5;
  std::string m_strName = "SUMA";
  // Order matters: DDV_MaxChars is given no control id, yet its limit and its report land on 1002,
  // the control of the DDX_Text just before it. Keep each check directly after its own transfer.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 1001, m_nInterval);
    DDV_MinMaxUInt(pDX, m_nInterval, 1, 600);
    DDX_Text(pDX, 1002, m_strName);
    DDV_MaxChars(pDX, m_strName, 8);
  }
};

TEST(DialogExchange, InitialisationFillsTheControlsAndLimitsTheText) {
  TextHost host;
  CIntervalDialog dlg;
  EXPECT_TRUE(dlg.OnInitDialog(host));
  EXPECT_EQ(host.m_texts[1001], "5");
  EXPECT_EQ(host.m_texts[1002], "SUMA");
  EXPECT_EQ(host.m_limits[1002], 8);
  EXPECT_TRUE(host.m_reports.empty());
}

struct ExchangeCase;
void PrintTo(const ExchangeCase& c, std::ostream* os);

struct ExchangeCase {
  std::string interval;
  std::string name;
  bool bAccepted;
  std::string message;  // the report as the host words it, when refused
  // Control id expected with the report; accepted cases leave it 0 and it is not read.
  int nFocus;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExchangeCase.
void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << '"' << c.interval << "\", \"" << c.name << '"'; }

class DialogValidationTest : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(DialogValidationTest, OkTakesTheValuesOnlyWhenAllAreValid) {
  const ExchangeCase& c = GetParam();
  TextHost host;
  host.m_texts = {{1001, c.interval}, {1002, c.name}};
  CIntervalDialog dlg;
  EXPECT_EQ(dlg.OnOK(host), c.bAccepted);
  if (c.bAccepted) {
    EXPECT_TRUE(host.m_reports.empty());
    // Compares as text, so an accepted interval must be written in plain decimal: "007" would come
    // back as "7" and fail.
    EXPECT_EQ(std::to_string(dlg.m_nInterval), c.interval);
    EXPECT_EQ(dlg.m_strName, c.name);
  } else {
    // One report for the first failing control; the rest of the exchange is skipped.
    ASSERT_EQ(host.m_reports.size(), 1u);
    EXPECT_EQ(host.m_reports[0].first, c.message);
    EXPECT_EQ(host.m_reports[0].second, c.nFocus);
  }
}

// The intervals sit on both sides of each bound: 1 and 600 pass, 0 and 601 fail. 99999999999 does
// not fit a 32-bit unsigned, so it fails as a number before the range is looked at. "NUEVENUEV"
// has 9 characters, one over the limit.
INSTANTIATE_TEST_SUITE_P(Values, DialogValidationTest,
                         ::testing::Values(ExchangeCase{"1", "A", true, "", 0},
                                           ExchangeCase{"600", "señales", true, "", 0},
                                           ExchangeCase{"0", "A", false, "range 1 600", 1001},
                                           ExchangeCase{"601", "A", false, "range 1 600", 1001},
                                           ExchangeCase{"abc", "A", false, "not unsigned", 1001},
                                           ExchangeCase{"-3", "A", false, "not unsigned", 1001},
                                           ExchangeCase{"99999999999", "A", false, "not unsigned", 1001},
                                           ExchangeCase{"", "A", false, "not unsigned", 1001},
                                           ExchangeCase{"7", "NUEVENUEV", false, "max chars 8", 1002}),
                         [](const ::testing::TestParamInfo<ExchangeCase>& info) {
                           // GoogleTest wants unique names of letters, digits and underscores, so
                           // raw texts such as "-3" cannot be used directly.
                           return CaseName(info.param.interval) + "_" + CaseName(info.param.name);
                         });

}  // namespace
