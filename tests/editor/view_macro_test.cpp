// The view's macro commands (32801 making a macro of the drawing and leaving macro mode,
// 32802 taking a macro file as the prototype), deleting what the document's macro refers
// to, and the macro viewer's behaviour on a fake window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "document/kestrune_doc_template.h"
#include "document/open_failure.h"
#include "editor/macro_popup.h"
#include "resources/ids.h"
#include "symbols/macro_symbol.h"
#include "tests/document/circuit_samples.h"
#include "tests/document/macro_around_drawing.h"
#include "tests/editor/view_fixture.h"
#include "tests/fakes/fake_feature_windows.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/symbols/nested_macros.h"

namespace {

class ViewMacroTest : public ViewTest {
 protected:
  void SetUp() override {
    m_doc.AttachServices(&m_shell, &m_template);
    m_view.Features().SetShellServices(&m_shell);
  }

  // A and B (free inputs) feed an AND gate that feeds C (free output).
  void DrawAndBetweenContactors() {
    m_pA = Add(KIND_CNCT, Pt(91, 76));
    m_pB = Add(KIND_CNCT, Pt(91, 280));
    CLogicSymbol* pAnd = Add(KIND_AND, Pt(213, 178));
    m_pC = Add(KIND_CNCT, Pt(335, 178));
    Connect(m_pA->Outputs()[0].get(), pAnd->Inputs()[0].get());
    Connect(m_pB->Outputs()[0].get(), pAnd->Inputs()[1].get());
    Connect(pAnd->Outputs()[0].get(), m_pC->Inputs()[0].get());
  }

  CCmdUI CreateMacroState() {
    CCmdUI ui(ID_CREATE_MACRO);
    EXPECT_TRUE(UpdateViewCommandUI(m_view, &ui));
    return ui;
  }

  // No interface link of the document's macro reaches a contact outside the circuit.
  void ExpectMacroJoinsOnlyLiveContacts() {
    ASSERT_NE(m_doc.MacroSymbol(), nullptr);
    for (const auto& pLink : m_doc.MacroSymbol()->m_interfaceLinks) {
      bool bFound = false;
      for (const auto& pSymbol : Model().GetSymbols())
        for (const auto* pList : {&pSymbol->Inputs(), &pSymbol->Outputs()})
          for (const auto& pContact : *pList)
            bFound = bFound || pContact.get() == pLink->m_pSource || pContact.get() == pLink->m_pTarget;
      EXPECT_TRUE(bFound);
    }
  }

  CFakeShellServices m_shell;
  CKestruneDocTemplate m_template;
  CLogicSymbol* m_pA = nullptr;
  CLogicSymbol* m_pB = nullptr;
  CLogicSymbol* m_pC = nullptr;
};

// ---------------------------------------------------------------------------
// 32801

// In macro mode the command stays enabled whatever the drawing holds: pressing it again
// is the way out of the mode.
TEST_F(ViewMacroTest, CreateMacroIsEnabledWithASymbolOrInMacroModeAndCheckedInMacroMode) {
  struct Case {
    bool bSymbol;
    BOOL bMacroMode;
    bool bEnabled;
    int nCheck;
  };
  for (const Case& c : {Case{false, FALSE, false, 0}, Case{false, TRUE, true, 1}, Case{true, FALSE, true, 0},
                        Case{true, TRUE, true, 1}}) {
    SCOPED_TRACE(testing::Message() << c.bSymbol << c.bMacroMode);
    Model().DeleteAllSymbols();
    if (c.bSymbol) Add(KIND_NOT, Pt(91, 76));
    if (c.bMacroMode)
      m_doc.TakeMacro(MacroAroundDrawing(m_doc, RECT{40, 20, 400, 140}));
    else
      m_doc.LeaveMacroMode();
    const CCmdUI ui = CreateMacroState();
    EXPECT_EQ(ui.m_bEnabled, c.bEnabled);
    EXPECT_EQ(ui.m_nCheck, c.nCheck);
  }
}

// A macro made, then its drawing emptied (deleted, or New while the view kept going):
// the command still leaves macro mode, and nothing refers to the symbols that went.
TEST_F(ViewMacroTest, MacroModeIsLeftFromAnEmptyDrawing) {
  DrawAndBetweenContactors();
  m_dialogs.Type(IDC_MACRO_NAME, "SUMA").PressOK();
  Command(ID_CREATE_MACRO);
  ASSERT_TRUE(m_doc.IsMacroMode());
  Command(ID_TOOL_SELECT);
  Band(Pt(20, 20), Pt(600, 400));
  m_wnd.KeyDown(VK_DELETE);
  ASSERT_TRUE(Model().GetSymbols().empty());
  ASSERT_TRUE(CreateMacroState().m_bEnabled);

  Command(ID_CREATE_MACRO);

  EXPECT_FALSE(m_doc.IsMacroMode());
  EXPECT_EQ(m_wnd.m_nBeeps, 0);
  EXPECT_FALSE(CreateMacroState().m_bEnabled);
  EXPECT_EQ(CreateMacroState().m_nCheck, 0);
  EXPECT_EQ(m_dialogs.RunCount(), 1) << "leaving asks nothing";
}

TEST_F(ViewMacroTest, DialogOffersTheViewsDefaultsAndMakesTheMacro) {
  DrawAndBetweenContactors();
  // The view takes its proposals from the document at every update.
  auto pOld = std::make_unique<CMacroSymbol>();
  pOld->m_strName = "VIEJO";
  pOld->m_strDescription = "antes";
  m_doc.TakeMacro(std::move(pOld));
  m_doc.LeaveMacroMode();
  m_view.OnUpdate();
  m_dialogs.Type(IDC_MACRO_NAME, "SUMA").Type(IDC_MACRO_DESCRIPTION, "medio sumador").PressOK();

  Command(ID_CREATE_MACRO);

  ASSERT_EQ(m_dialogs.RunCount(), 1);
  EXPECT_EQ(m_dialogs.LastRun().nTemplateId, static_cast<int>(IDD_MACRO_NAME));
  EXPECT_EQ(m_dialogs.LastRun().initialTexts.at(IDC_MACRO_NAME), "VIEJO");
  EXPECT_EQ(m_dialogs.LastRun().initialTexts.at(IDC_MACRO_DESCRIPTION), "antes");
  EXPECT_EQ(m_dialogs.LimitText(IDC_MACRO_NAME), 8);
  EXPECT_EQ(m_dialogs.LimitText(IDC_MACRO_DESCRIPTION), 32);
  EXPECT_TRUE(m_doc.IsMacroMode());
  ASSERT_NE(m_doc.MacroSymbol(), nullptr);
  EXPECT_EQ(m_doc.MacroSymbol()->m_strName, "SUMA");
  EXPECT_EQ(m_view.Features().Macros().GetMacroName(), "SUMA");
  EXPECT_EQ(m_view.Features().Macros().GetMacroDescription(), "medio sumador");
  EXPECT_EQ(Checked(ID_CREATE_MACRO), 1);
  EXPECT_TRUE(m_doc.IsModified());
  // The paint shows the red frame with its label and the macro symbol.
  std::unique_ptr<CRecordingDC> pDC = m_wnd.Paint();
  bool bFrame = false, bLabel = false;
  for (const CRecordedCall& call : pDC->CallsOf("Rectangle"))
    bFrame = bFrame || (call.rc == m_doc.MacroFrame() && call.state.pen.crColor == RGB(255, 0, 0));
  for (const CRecordedCall& call : pDC->CallsOf("TextOut")) bLabel = bLabel || call.text == "MACRO";
  EXPECT_TRUE(bFrame);
  EXPECT_TRUE(bLabel);
}

TEST_F(ViewMacroTest, DialogRefusesANinthNameCharacterAndAThirtyThirdDescriptionCharacter) {
  Add(KIND_CNCT, Pt(91, 76));
  m_dialogs.Type(IDC_MACRO_NAME, "ABCDEFGHI").PressOK();
  m_dialogs.Type(IDC_MACRO_NAME, "ABCDEFGH").Type(IDC_MACRO_DESCRIPTION, std::string(33, 'd')).PressOK();
  m_dialogs.Type(IDC_MACRO_DESCRIPTION, std::string(32, 'd')).PressOK();

  Command(ID_CREATE_MACRO);

  EXPECT_EQ(m_dialogs.LastRun().validationControls, (std::vector<int>{IDC_MACRO_NAME, IDC_MACRO_DESCRIPTION}));
  EXPECT_EQ(m_doc.MacroName(), "ABCDEFGH");
  EXPECT_EQ(m_doc.MacroDescription(), std::string(32, 'd'));
}

TEST_F(ViewMacroTest, CancelledDialogChangesNothing) {
  DrawAndBetweenContactors();
  const std::vector<POINT> before = Anchors();
  m_dialogs.PressCancel();

  Command(ID_CREATE_MACRO);

  EXPECT_FALSE(m_doc.IsMacroMode());
  EXPECT_EQ(m_doc.MacroSymbol(), nullptr);
  EXPECT_EQ(Anchors(), before);
  EXPECT_FALSE(m_doc.IsModified());
}

// The second use leaves macro mode and returns each contactor the first one lined up.
TEST_F(ViewMacroTest, CreateMacroTwiceReturnsTheContactorsExactly) {
  DrawAndBetweenContactors();
  const std::vector<POINT> before = Anchors();
  m_dialogs.Type(IDC_MACRO_NAME, "Y").PressOK();
  Command(ID_CREATE_MACRO);
  ASSERT_NE(Anchors(), before);

  Command(ID_CREATE_MACRO);

  EXPECT_EQ(Anchors(), before);
  EXPECT_FALSE(m_doc.IsMacroMode());
  EXPECT_EQ(Checked(ID_CREATE_MACRO), 0);
  EXPECT_EQ(m_dialogs.RunCount(), 1);
}

TEST_F(ViewMacroTest, NinthFreeContactorIsRefusedWithAMessageBeforeTheDialog) {
  for (int i = 0; i < 9; ++i) Add(KIND_CNCT, Pt(91 + 122 * (i % 5), 76 + 204 * (i / 5)));

  Command(ID_CREATE_MACRO);

  EXPECT_EQ(m_dialogs.RunCount(), 0);
  ASSERT_EQ(m_dialogs.MessageBoxes().size(), 1u);
  EXPECT_NE(m_dialogs.MessageBoxes()[0].find("como máximo 8 entradas y 8 salidas"), std::string::npos);
  EXPECT_FALSE(m_doc.IsMacroMode());
}

TEST_F(ViewMacroTest, DrawingNestedAsDeepAsAMacroMayIsRefusedWithAMessageBeforeTheDialog) {
  std::unique_ptr<CMacroSymbol> pDeepest = nesting::NestedInverterMacro(CMacroSymbol::kMaxMacroNesting);
  pDeepest->MoveTo(213, 178);
  Model().AddSymbol(CMacroSymbol::DuplicateMacro(*pDeepest));

  Command(ID_CREATE_MACRO);

  EXPECT_EQ(m_dialogs.RunCount(), 0);
  ASSERT_EQ(m_dialogs.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_dialogs.MessageBoxes()[0], kMacroNestedTooDeep);
  EXPECT_EQ(m_wnd.m_nBeeps, 0);
  EXPECT_FALSE(m_doc.IsMacroMode());
}

// ---------------------------------------------------------------------------
// Deleting in macro mode

// Every way of deleting a contactor that the document's macro joins to also drops the
// join, so that a paint, a step or a save never follows it.
TEST_F(ViewMacroTest, DeletingAPinContactorInMacroModeDropsItsJoin) {
  for (const bool bDeleteKey : {false, true}) {
    SCOPED_TRACE(bDeleteKey ? "Delete key" : "delete tool");
    Model().DeleteAllSymbols();
    m_doc.LeaveMacroMode();
    DrawAndBetweenContactors();
    m_dialogs.Type(IDC_MACRO_NAME, "Y").PressOK();
    Command(ID_CREATE_MACRO);
    ASSERT_EQ(m_doc.MacroSymbol()->m_interfaceLinks.size(), 3u);
    const POINT ptB = m_pB->Pos();
    if (bDeleteKey) {
      m_pB->SetSelected(TRUE);
      m_wnd.KeyDown(VK_DELETE);
    } else {
      Command(ID_TOOL_DELETE_SYMBOL);
      m_wnd.Click(ptB);
    }
    ASSERT_FALSE(Contains(m_pB));
    EXPECT_EQ(m_doc.MacroSymbol()->m_interfaceLinks.size(), 2u);
    ExpectMacroJoinsOnlyLiveContacts();
    m_wnd.Paint();
    m_doc.MacroSymbol()->Evaluate();
    EXPECT_EQ(ReadCircuitFile(m_doc.WriteDocument(), true).m_pMacroSymbol->m_interfaceLinks.size(), 2u);
    Command(ID_TOOL_SELECT);
    Command(ID_CREATE_MACRO);  // leaving returns the others
    EXPECT_EQ(m_pA->Pos(), (POINT{91, 76}));
  }
}

// ---------------------------------------------------------------------------
// 32802

TEST_F(ViewMacroTest, MacroToolAsksForAMacroFileAndPlacesIndependentCopies) {
  m_shell.PutFile("/lib/inv.mtc", WriteMacroFile(samples::InverterMacro("INV").get()));
  m_shell.m_openAnswers.push_back(std::string("/lib/inv.mtc"));

  Command(ID_TOOL_MACRO);

  ASSERT_EQ(m_shell.m_openCalls.size(), 1u);
  EXPECT_EQ(m_shell.m_openCalls[0], (std::vector<CFileFilter>{{"", "*.mtc"}})) << "the pattern alone";
  EXPECT_EQ(m_view.GetTool().GetMode(), MODE_PLACE);
  EXPECT_EQ(m_view.GetToolKind(), KIND_MACRO);
  ASSERT_NE(m_view.CarriedSymbol(), nullptr);
  EXPECT_EQ(Checked(ID_TOOL_MACRO), 0);
  CCmdUI ui(ID_TOOL_MACRO);
  UpdateViewCommandUI(m_view, &ui);
  EXPECT_TRUE(ui.m_bEnabled);

  m_wnd.Click(Pt(213, 178));
  m_wnd.Click(Pt(457, 178));

  ASSERT_EQ(Model().GetSymbols().size(), 2u);
  auto* pFirst = dynamic_cast<CMacroSymbol*>(Model().GetSymbols()[0].get());
  auto* pSecond = dynamic_cast<CMacroSymbol*>(Model().GetSymbols()[1].get());
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_NE(pFirst->m_pInnerModel, pSecond->m_pInnerModel);
  EXPECT_EQ(pFirst->Pos(), (POINT{213, 178}));
  // Simulating one leaves the other as it was: the first inverts its low input, the
  // second, never stepped, still shows low inside and out.
  pFirst->Evaluate();
  pFirst->Evaluate();
  EXPECT_EQ(pFirst->Outputs()[0]->m_nValue, 1);
  EXPECT_EQ(pSecond->Outputs()[0]->m_nValue, 0);
  EXPECT_EQ(pSecond->m_pInnerModel->GetSymbols()[1]->Outputs()[0]->m_nValue, 0);
  pSecond->Inputs()[0]->m_nValue = 1;
  pSecond->Evaluate();
  pSecond->Evaluate();
  EXPECT_EQ(pSecond->Outputs()[0]->m_nValue, 0);
  EXPECT_EQ(pFirst->Outputs()[0]->m_nValue, 1);
}

TEST_F(ViewMacroTest, MacroToolKeepsOrDropsThePrototypeByWhatTheFileGave) {
  std::vector<uint8_t> damaged = WriteMacroFile(samples::InverterMacro().get());
  damaged.resize(damaged.size() - 7);
  m_shell.PutFile("/lib/roto.mtc", damaged);
  m_shell.PutFile("/lib/ajeno.mtc", std::vector<uint8_t>(16, 0x41));
  struct Case {
    const char* pszName;
    std::optional<std::string> answer;
    bool bPrototypeKept;
    std::vector<std::string> messages;
  };
  const Case cases[] = {{"Cancelled", std::nullopt, true, {}},
                        {"Damaged",
                         std::string("/lib/roto.mtc"),
                         true,
                         {OpenFailureMessage("/lib/roto.mtc", ArchiveFailureCause(CArchiveException::endOfFile))}},
                        {"Unrecognised", std::string("/lib/ajeno.mtc"), false, {kUnrecognisedFileMessage.c_str()}},
                        {"Missing", std::string("/lib/no.mtc"), false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    Command(ID_TOOL_AND);
    const CLogicSymbol* pPrototype = m_view.CarriedSymbol();
    m_shell.m_messages.clear();
    m_shell.m_openAnswers.push_back(c.answer);

    Command(ID_TOOL_MACRO);

    EXPECT_EQ(m_shell.m_messages, c.messages);
    EXPECT_EQ(m_view.GetTool().GetMode(), MODE_PLACE);
    if (c.bPrototypeKept) {
      EXPECT_EQ(m_view.CarriedSymbol(), pPrototype);
      EXPECT_EQ(m_view.GetToolKind(), KIND_AND);
    } else {
      EXPECT_EQ(m_view.CarriedSymbol(), nullptr);
      EXPECT_EQ(m_view.GetToolKind(), KIND_MACRO);
      m_wnd.Click(Pt(213, 178));
      EXPECT_TRUE(Model().GetSymbols().empty());
    }
  }
}

TEST_F(ViewMacroTest, RightClickOnAPlacedMacroOpensItsViewer) {
  auto pMacro = samples::InverterMacro();
  pMacro->MoveTo(213, 178);
  CMacroSymbol* pPlaced = pMacro.get();
  Model().AddSymbol(std::move(pMacro));
  CViewersOpened viewers;
  m_view.Features().Macros().SetMacroViewerWindow(&viewers);
  const std::vector<CMacroSymbol*>& opened = viewers.opened;

  m_wnd.RButtonDown(Pt(213, 178));

  EXPECT_EQ(opened, std::vector<CMacroSymbol*>{pPlaced});
  EXPECT_TRUE(m_doc.IsModified());
}

// ---------------------------------------------------------------------------
// The viewer

class MacroPopupTest : public ViewMacroTest {
 protected:
  // A placed inverter macro whose frame is 400 x 300, with a viewer on a window sized as
  // the platform makes it.
  void SetUp() override {
    ViewMacroTest::SetUp();
    auto pMacro = samples::InverterMacro();
    pMacro->m_rcFrame = RECT{20, 30, 420, 330};
    pMacro->MoveTo(213, 178);
    m_pMacro = pMacro.get();
    Model().AddSymbol(std::move(pMacro));
    const RECT rc = CMacroPopup::WindowRect(*m_pMacro);
    m_pPopupWnd = std::make_unique<CFakeWnd>(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    m_pPopup = std::make_unique<CMacroPopup>(&m_view, m_pMacro, m_pPopupWnd.get());
    m_pPopup->m_onClose = [this] { ++m_nCloses; };
    m_pPopupWnd->SetEvents(m_pPopup.get());
    ASSERT_EQ(m_pPopup->OnCreate(), 0);
  }

  CFakeWnd& PopupWnd() { return *m_pPopupWnd; }

  void ExpectClosed() {
    EXPECT_TRUE(m_pPopup->IsClosed());
    EXPECT_EQ(m_nCloses, 1);
    EXPECT_FALSE(PopupWnd().IsTimerRunning(TIMER_POPUP_REFRESH));
    EXPECT_FALSE(PopupWnd().m_bCaptured);
  }

  CMacroSymbol* m_pMacro = nullptr;
  std::unique_ptr<CFakeWnd> m_pPopupWnd;
  std::unique_ptr<CMacroPopup> m_pPopup;
  int m_nCloses = 0;
};

TEST_F(MacroPopupTest, WindowIsTheFramePlus36AtTwoHundredTwoHundred) {
  EXPECT_EQ(CMacroPopup::WindowRect(*m_pMacro), (RECT{200, 200, 636, 536}));
  EXPECT_EQ(CMacroPopup::ShownArea(*m_pMacro), (RECT{10, 20, 430, 340}));
  EXPECT_TRUE(PopupWnd().IsTimerRunning(TIMER_POPUP_REFRESH));
  EXPECT_EQ(PopupWnd().TimerPeriod(TIMER_POPUP_REFRESH), 200u);
  EXPECT_TRUE(PopupWnd().m_bCaptured);
  // A frame from a damaged file still gives a window of sane size.
  m_pMacro->m_rcFrame = RECT{-2000000000, 0, 2000000000, -5};
  const RECT rc = CMacroPopup::WindowRect(*m_pMacro);
  EXPECT_EQ(rc.right - rc.left, MACRO_POPUP_MAX_EXTENT);
  EXPECT_EQ(rc.bottom - rc.top, MACRO_POPUP_BORDER);
}

// The viewer opens beside the macro symbol (436 x 336 here): to its right, top level with
// it, or to its left when the right has too little room, and kept on the screen.
TEST_F(MacroPopupTest, WindowOpensBesideTheSymbol) {
  const RECT rcScreen{0, 0, 1920, 1080};
  struct Case {
    const char* pszName;
    RECT rcSymbol;
    RECT rcExpected;
  };
  const Case kCases[] = {
      {"right of it", {300, 200, 360, 250}, {368, 200, 804, 536}},
      {"left of it near the right edge", {1700, 200, 1760, 250}, {1256, 200, 1692, 536}},
      {"raised to stay on a short screen's bottom", {300, 900, 360, 950}, {368, 744, 804, 1080}},
      {"on the screen when neither side fits", {-100, -50, 1900, 0}, {1484, 0, 1920, 336}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(CMacroPopup::WindowRectBeside(*m_pMacro, c.rcSymbol, rcScreen), c.rcExpected);
  }
}

// The shown area maps isotropically onto the client area; the first symbol's picture
// puts one unit per pixel back and keeps the origin, so the circuit shows at its
// natural size with (frame left - 10, frame top - 10) at the top-left corner.
TEST_F(MacroPopupTest, PaintMapsTheFrameAndDrawsTheInnerCircuitOnly) {
  std::unique_ptr<CRecordingDC> pDC = PopupWnd().Paint();

  const std::vector<CRecordedCall> texts = pDC->CallsOf("TextOut");
  ASSERT_FALSE(texts.empty());
  const CRecordingDCState& atLabel = texts[0].state;
  EXPECT_EQ(texts[0].text, "MACRO");
  EXPECT_EQ(texts[0].pts.at(0), (POINT{(10 + 430) / 2 - 26, 30}));
  EXPECT_EQ(atLabel.nMapMode, MM_ISOTROPIC);
  EXPECT_EQ(atLabel.ptViewportOrg, (POINT{0, 0}));
  EXPECT_EQ(atLabel.szViewportExt, (SIZE{436, 336}));
  EXPECT_EQ(atLabel.ptWindowOrg, (POINT{10, 20}));
  EXPECT_EQ(atLabel.szWindowExt, (SIZE{420, 320}));
  EXPECT_EQ(atLabel.font.lfFaceName, "Digital-7 Mono");

  const std::vector<CRecordedCall> pictures = pDC->CallsOf("DrawTransparent");
  ASSERT_EQ(pictures.size(), m_pMacro->m_pInnerModel->GetSymbols().size());
  EXPECT_EQ(pictures[0].state.nMapMode, MM_TEXT);
  EXPECT_EQ(pictures[0].state.ptWindowOrg, (POINT{10, 20}));
  // The inner links, not the interface links.
  const std::vector<CRecordedCall> links = pDC->CallsOf("Polyline");
  ASSERT_EQ(links.size(), m_pMacro->m_pInnerModel->GetLinks().size());
  EXPECT_EQ(links[0].pts.front(), m_pMacro->m_pInnerModel->GetLinks()[0]->m_pSource->m_ptPos);
}

TEST_F(MacroPopupTest, RefreshesEvery200MsAndIgnoresClicks) {
  const int nBefore = PopupWnd().m_nInvalidations;
  PopupWnd().FireTimer(TIMER_POPUP_REFRESH, 3);
  EXPECT_EQ(PopupWnd().m_nInvalidations, nBefore + 3);
  PopupWnd().Click(Pt(10, 10));
  PopupWnd().KeyDown('A');
  EXPECT_FALSE(m_pPopup->IsClosed());
}

TEST_F(MacroPopupTest, EscapeOrLosingTheFocusClosesItOnce) {
  for (const bool bEscape : {true, false}) {
    SCOPED_TRACE(bEscape ? "Escape" : "focus lost");
    Model().DeleteAllSymbols();
    SetUp();
    m_nCloses = 0;
    if (bEscape)
      PopupWnd().KeyDown(VK_ESCAPE);
    else
      m_pPopup->OnKillFocus();
    ExpectClosed();
    m_pPopup->OnKillFocus();  // the window's end may bring one more
    EXPECT_EQ(m_nCloses, 1);
  }
}

// The viewer never follows its macro once the macro has left the circuit: deleted with
// the delete tool, or the circuit cleared by New. It listens to the circuit and closes
// as soon as it is told.
TEST_F(MacroPopupTest, DeletedOrClearedMacroClosesTheViewer) {
  for (const bool bNew : {false, true}) {
    SCOPED_TRACE(bNew ? "New" : "delete tool");
    Model().DeleteAllSymbols();
    SetUp();
    m_nCloses = 0;
    if (bNew) {
      ASSERT_TRUE(m_doc.OnNewDocument());
    } else {
      Command(ID_TOOL_DELETE_SYMBOL);
      m_wnd.Click(Pt(213, 178));
      ASSERT_FALSE(Contains(m_pMacro));
    }
    ExpectClosed();
    EXPECT_EQ(m_nCloses, 1);
    EXPECT_EQ(m_pPopup->ShownMacro(), nullptr);
    std::unique_ptr<CRecordingDC> pDC = PopupWnd().Paint();  // background only
    EXPECT_EQ(pDC->Count("DrawTransparent"), 0);
    Command(ID_TOOL_SELECT);
  }
}

}  // namespace
