// Select All, Copy, Cut and Paste through a fake clipboard: round trips between two
// windows, the carried paste (drop, refused drop, Escape), macros that still work after
// pasting, and clipboard bytes that are damaged or hostile.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "document/circuit_file.h"
#include "editor/canvas_extent.h"
#include "editor/clipboard_picture.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_data.h"
#include "tests/editor/view_fixture.h"
#include "tests/fakes/fake_clipboard.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/symbols/nested_macros.h"

namespace {

// One window of the program: a view over its own document, on the shared clipboard.
struct CWindowScene : CViewScene {
  // Keeps the messages the view shows the user in m_messages, which the damaged-clipboard test
  // compares with the expected text.
  CFakeShellServices m_shell;
  // Scenes built on the same CFakeClipboard share its contents, so one window can paste what
  // another copied. It is handed on by address; the tests declare it before the scenes, so it is
  // destroyed after them.
  explicit CWindowScene(CFakeClipboard& clipboard) {
    m_view.Features().Clipboard().SetClipboard(&clipboard);
    m_view.Features().SetShellServices(&m_shell);
  }
  // Tests compare these bytes before and after an action. Equal bytes mean that nothing the
  // document format stores has changed; selection and frame are checked separately.
  std::vector<uint8_t> Saved() { return WriteCircuitDocument(Model()); }
  bool Enabled(UINT nId) {
    CCmdUI ui(nId);
    UpdateViewCommandUI(m_view, &ui);
    return ui.m_bEnabled;
  }
  // The result follows the circuit's list order, not the order of selecting, so the expected
  // vectors name the data symbol before the inverter.
  std::vector<CLogicSymbol*> Selected() {
    std::vector<CLogicSymbol*> v;
    for (const auto& p : Model().GetSymbols())
      if (p->IsSelected()) v.push_back(p.get());
    return v;
  }
};

class ClipboardTest : public ::testing::Test {
 protected:
  // Must stay above m_source: members are initialised in declaration order, and m_source is built
  // on this one.
  CFakeClipboard m_clipboard;
  CWindowScene m_source{m_clipboard};

  // A data symbol wired to an inverter, and an AND gate that the inverter drives.
  CLogicSymbol* m_pData = m_source.Add(KIND_DATA, Pt(91, 76));
  CLogicSymbol* m_pNot = m_source.Add(KIND_NOT, Pt(213, 76));
  // The initialisers run in declaration order, so the circuit lists data, inverter and AND at
  // indices 0, 1 and 2, and copies pasted into this window start at 3. The anchor (457, 280) lies
  // outside the band drawn by SelectDataAndNot.
  CLogicSymbol* m_pAnd = m_source.Add(KIND_AND, Pt(457, 280));
  void SetUp() override {
    // This link has both ends inside the selection the tests use, while the next one crosses its
    // edge. The pair shows which links travel with a copy and which stay behind.
    m_source.Connect(m_pData->Outputs()[0].get(), m_pNot->Inputs()[0].get());
    m_source.Connect(m_pNot->Outputs()[0].get(), m_pAnd->Inputs()[0].get());
  }
  // A band around the data symbol and the inverter only.
  void SelectDataAndNot() { m_source.Band(Pt(40, 30), Pt(280, 130)); }
};

CCircuitFileContents ReadBack(const std::vector<uint8_t>& bytes) { return ReadCircuitFile(bytes, false); }

}  // namespace

TEST_F(ClipboardTest, CopyPutsTheSelectionAndItsInnerLinksAsACircuitDocument) {
  SelectDataAndNot();
  ASSERT_TRUE(m_source.Enabled(ID_EDIT_COPY));
  m_source.Command(ID_EDIT_COPY);
  ASSERT_TRUE(m_clipboard.m_circuit.has_value());
  CCircuitFileContents copied = ReadBack(*m_clipboard.m_circuit);
  ASSERT_EQ(copied.m_nStatus, CCircuitFileContents::statusRead);
  const CDataModel& c = *copied.m_pCircuit;
  ASSERT_EQ(c.GetSymbols().size(), 2u);
  EXPECT_EQ(c.GetSymbols()[0]->Kind(), KIND_DATA);
  // Positions are copied as they stand in the source drawing, not made relative to the group.
  EXPECT_EQ(c.GetSymbols()[1]->Pos(), Pt(213, 76));
  ASSERT_EQ(c.GetLinks().size(), 1u) << "the link to the AND gate outside stays behind";
  EXPECT_EQ(c.GetSymbols()[1]->Inputs()[0]->m_nLinks, 1);
  EXPECT_EQ(c.GetSymbols()[1]->Outputs()[0]->m_nLinks, 0) << "its link left with the gate it led to";
  // Copying changes nothing in the drawing.
  EXPECT_EQ(m_source.Model().GetSymbols().size(), 3u);
  EXPECT_FALSE(m_source.m_doc.IsModified());
}

TEST_F(ClipboardTest, PasteInAnotherWindowCarriesTheGroupOnTheGridAndAClickDropsIt) {
  SelectDataAndNot();
  m_source.Command(ID_EDIT_COPY);

  CWindowScene target(m_clipboard);
  // Takes index 0 in the target, so the pasted copies are at 1 and 2.
  target.Add(KIND_OR, Pt(91, 484));
  ASSERT_TRUE(target.Enabled(ID_EDIT_PASTE));
  target.m_wnd.MouseMove(Pt(600, 600));
  target.Command(ID_EDIT_PASTE);
  EXPECT_TRUE(IsPasting(target.m_view.GetTool()));
  EXPECT_FALSE(target.m_wnd.m_bCaptured) << "the menus must still get their clicks";
  // The carried copies are in the circuit before any click: 1 + 2 = 3. Cancelling a paste
  // therefore has to take them out again.
  ASSERT_EQ(target.Model().GetSymbols().size(), 3u);
  // Near a grid point the group's first symbol takes it, as a lone dragged symbol does.
  target.m_wnd.MouseMove(Pt(462, 380));
  // The pointer at (462, 380) is 5 to the right of and 2 above the grid point (457, 382), close
  // enough to snap to it.
  EXPECT_EQ(target.Model().GetSymbols()[1]->Pos(), Pt(457, 382));
  // In the source the inverter stands 122 to the right of the data symbol at the same height, so
  // here it is at 457 + 122 = 579.
  EXPECT_EQ(target.Model().GetSymbols()[2]->Pos(), Pt(579, 382)) << "the group keeps its shape";
  target.m_wnd.Click(Pt(457, 382));

  EXPECT_FALSE(IsPasting(target.m_view.GetTool()));
  EXPECT_FALSE(IsGroupDrag(target.m_view.GetTool()));
  EXPECT_EQ(target.m_wnd.m_nBeeps, 0);
  EXPECT_TRUE(target.m_doc.IsModified());
  CLogicSymbol* pData = target.Model().GetSymbols()[1].get();
  CLogicSymbol* pNot = target.Model().GetSymbols()[2].get();
  EXPECT_EQ(target.Selected(), (std::vector<CLogicSymbol*>{pData, pNot})) << "the dropped group is the selection";
  EXPECT_TRUE(target.m_view.Frame().IsShown());
  EXPECT_TRUE(target.m_wnd.IsTimerRunning(TIMER_ANTS));
  ASSERT_EQ(target.Model().GetLinks().size(), 1u);
  // Both ends are compared by address, so a link still tied to the source window's contacts would
  // fail here.
  EXPECT_EQ(target.Model().GetLinks()[0]->m_pSource, pData->Outputs()[0].get());
  EXPECT_EQ(target.Model().GetLinks()[0]->m_pTarget, pNot->Inputs()[0].get());
  EXPECT_EQ(pNot->Outputs()[0]->m_nLinks, 0);

  // The pasted circuit runs: the inverter follows the data bit.
  static_cast<CSymbol_DATA*>(pData)->m_nBit = 1;
  // Several steps are run so that the bit can pass from the data output over the link and through
  // the inverter; an input of 1 must then give 0.
  for (int i = 0; i < 3; ++i) target.Model().RunLogicStep();
  EXPECT_EQ(pNot->Outputs()[0]->m_nValue, 0);

  // The bytes saved read back as the drawing shows it.
  CCircuitFileContents saved = ReadBack(target.Saved());
  EXPECT_EQ(saved.m_pCircuit->GetSymbols().size(), 3u);
  EXPECT_EQ(saved.m_pCircuit->GetLinks().size(), 1u);
}

TEST_F(ClipboardTest, PasteWhereBodiesTouchBeepsAndStaysCarriedUntilAFreePlaceOrEscape) {
  SelectDataAndNot();
  m_source.Command(ID_EDIT_COPY);
  const std::vector<uint8_t> before = m_source.Saved();

  m_source.m_wnd.MouseMove(Pt(-50, -50));  // the pointer on the menu: the group waits where it was copied
  m_source.Command(ID_EDIT_PASTE);
  ASSERT_EQ(m_source.Model().GetSymbols().size(), 5u);
  // Index 3 is the copy of the data symbol, behind the three originals.
  EXPECT_EQ(m_source.Model().GetSymbols()[3]->Pos(), Pt(91, 76));
  // Dropped exactly over its source: refused, still carried.
  m_source.m_wnd.Click(Pt(91, 76));
  EXPECT_EQ(m_source.m_wnd.m_nBeeps, 1);
  EXPECT_TRUE(IsPasting(m_source.m_view.GetTool()));
  EXPECT_FALSE(m_source.m_doc.IsModified());
  // Onto the AND gate (the inverter's copy would land on it): refused as well.
  m_source.m_wnd.Click(Pt(335, 280));
  EXPECT_EQ(m_source.m_wnd.m_nBeeps, 2);
  EXPECT_TRUE(IsPasting(m_source.m_view.GetTool()));

  m_source.m_wnd.KeyDown(VK_ESCAPE);
  EXPECT_FALSE(IsPasting(m_source.m_view.GetTool()));
  // Comparing bytes also proves that both carried copies and their link are out of the circuit.
  EXPECT_EQ(m_source.Saved(), before) << "a cancelled paste leaves the drawing as it was";
  EXPECT_EQ(m_source.Selected(), (std::vector<CLogicSymbol*>{m_pData, m_pNot})) << "the selection from before is back";
  EXPECT_FALSE(m_source.m_doc.IsModified());

  // Pasted again, a free place takes it.
  m_source.Command(ID_EDIT_PASTE);
  m_source.m_wnd.MouseMove(Pt(91, 586));
  // The copies land at (91, 586) and (213, 586), well below the other symbols. The beep count
  // staying at 2 shows that this drop was accepted.
  m_source.m_wnd.Click(Pt(91, 586));
  EXPECT_EQ(m_source.m_wnd.m_nBeeps, 2);
  EXPECT_FALSE(IsPasting(m_source.m_view.GetTool()));
  EXPECT_EQ(m_source.Model().GetSymbols().size(), 5u);
}

TEST_F(ClipboardTest, EscapeAndOtherToolsCancelTheCarriedPasteAndGiveTheFrameBack) {
  struct Case {
    const char* name;
    std::function<void(CWindowScene&)> cancel;
  };
  const Case cases[] = {
      {"Escape", [](CWindowScene& s) { s.m_wnd.KeyDown(VK_ESCAPE); }},
      {"Delete key", [](CWindowScene& s) { s.m_wnd.KeyDown(VK_DELETE); }},
      {"another tool", [](CWindowScene& s) { s.Command(ID_TOOL_AND); }},
      {"a second paste", [](CWindowScene& s) { s.Command(ID_EDIT_PASTE); }},
  };
  SelectDataAndNot();
  m_source.Command(ID_EDIT_COPY);
  const std::vector<uint8_t> before = m_source.Saved();
  // The selection's frame before any paste. A carried group replaces the selection for a while, so
  // each way of cancelling must give back this same rectangle.
  const RECT rcFrame = m_source.m_view.Frame().GetRect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_source.Command(ID_EDIT_PASTE);
    m_source.m_wnd.MouseMove(Pt(579, 586));
    c.cancel(m_source);
    if (IsPasting(m_source.m_view.GetTool())) {  // the second paste carries a fresh group
      // Five, not seven: the second paste removed the first carried group before it added its own.
      // Escape then ends that group too, so the checks below hold for all the cases.
      ASSERT_EQ(m_source.Model().GetSymbols().size(), 5u);
      m_source.m_wnd.KeyDown(VK_ESCAPE);
    }
    EXPECT_FALSE(IsPasting(m_source.m_view.GetTool()));
    EXPECT_FALSE(IsGroupDrag(m_source.m_view.GetTool()));
    // In the Delete case this also shows that the key dropped the carried copies and did not go on
    // to delete the original selection that came back.
    EXPECT_EQ(m_source.Saved(), before);
    EXPECT_EQ(m_source.Selected(), (std::vector<CLogicSymbol*>{m_pData, m_pNot}));
    EXPECT_TRUE(m_source.m_view.Frame().IsShown());
    EXPECT_EQ(m_source.m_view.Frame().GetRect(), rcFrame);
    // The AND case leaves its own tool active. Returning to selection makes each round start from
    // the same state.
    m_source.Command(ID_TOOL_SELECT);
  }
  EXPECT_FALSE(m_source.m_doc.IsModified());
}

TEST_F(ClipboardTest, CutDeletesTheSelectionWithAllItsLinksAndPasteBringsItBack) {
  SelectDataAndNot();
  ASSERT_TRUE(m_source.Enabled(ID_EDIT_CUT));
  m_source.Command(ID_EDIT_CUT);
  // The AND gate alone is left; it was outside the band.
  EXPECT_EQ(m_source.Model().GetSymbols().size(), 1u);
  EXPECT_TRUE(m_source.Model().GetLinks().empty());
  EXPECT_EQ(m_pAnd->Inputs()[0]->m_nLinks, 0) << "the link from the cut inverter went too";
  EXPECT_FALSE(m_source.m_view.Frame().IsShown());
  EXPECT_TRUE(m_source.m_doc.IsModified());
  EXPECT_FALSE(m_source.Enabled(ID_EDIT_COPY));

  // The same spot that refuses a drop while the originals stand there is free after a cut, so this
  // click succeeds.
  m_source.m_wnd.MouseMove(Pt(91, 76));
  m_source.Command(ID_EDIT_PASTE);
  m_source.m_wnd.Click(Pt(91, 76));
  EXPECT_FALSE(IsPasting(m_source.m_view.GetTool()));
  ASSERT_EQ(m_source.Model().GetSymbols().size(), 3u);
  // The AND gate comes first now because pasted symbols are appended to the list, although their
  // positions are the old ones.
  EXPECT_EQ(m_source.Anchors(), (std::vector<POINT>{Pt(457, 280), Pt(91, 76), Pt(213, 76)}));
  // The link between data and inverter returns. The one to the AND gate was not part of the copy,
  // so it does not.
  EXPECT_EQ(m_source.Model().GetLinks().size(), 1u);
}

TEST(ClipboardMacroTest, PastedMacroWorksAfterItsSourceWindowClosed) {
  CFakeClipboard clipboard;
  {
    CWindowScene source(clipboard);
    auto pMacro = nesting::BetweenPins(nesting::PlacedInverter(), "INV");
    pMacro->MoveTo(213, 178);
    CLogicSymbol* pData = source.Add(KIND_DATA, Pt(91, 178));
    // The address is taken before std::move empties pMacro; it stays valid because the symbol
    // itself does not move when its ownership passes to the circuit.
    CLogicSymbol* pMacroSymbol = pMacro.get();
    source.Model().AddSymbol(std::move(pMacro));
    source.Connect(pData->Outputs()[0].get(), pMacroSymbol->Inputs()[0].get());
    source.Command(ID_EDIT_SELECT_ALL);
    source.Command(ID_EDIT_COPY);
  }  // the source window is gone

  // Built after the source scene is destroyed, so the paste can draw on nothing but what the
  // clipboard holds.
  CWindowScene target(clipboard);
  target.m_wnd.MouseMove(Pt(335, 382));
  target.Command(ID_EDIT_PASTE);
  target.m_wnd.Click(Pt(335, 382));
  ASSERT_EQ(target.Model().GetSymbols().size(), 2u);
  auto* pData = dynamic_cast<CSymbol_DATA*>(target.Model().GetSymbols()[0].get());
  auto* pMacro = dynamic_cast<CMacroSymbol*>(target.Model().GetSymbols()[1].get());
  ASSERT_NE(pData, nullptr);
  ASSERT_NE(pMacro, nullptr);
  ASSERT_NE(pMacro->m_pInnerModel, nullptr);
  EXPECT_EQ(pMacro->m_pInnerModel->GetSymbols().size(), 3u) << "the inner circuit travelled whole";
  // The data symbol was dropped at (335, 382) and the macro stood 122 to its right, so it is at
  // 335 + 122 = 457.
  EXPECT_EQ(pMacro->Pos(), Pt(457, 382));
  // Going 1, 0, 1 makes the output change in both directions, so an output stuck at either value
  // fails.
  for (int nBit : {1, 0, 1}) {
    pData->m_nBit = nBit;
    for (int i = 0; i < 3; ++i) target.Model().RunLogicStep();
    EXPECT_EQ(pMacro->Outputs()[0]->m_nValue, nBit == 0 ? 1 : 0) << "bit " << nBit;
  }
}

TEST_F(ClipboardTest, SelectAllSelectsEveryBodyAndLinkAsABandAroundTheDrawing) {
  auto pLabel = std::make_unique<CLogicText>("etiqueta");
  pLabel->MoveTo(700, 600);
  // The label's rectangle is worked out before Select All, because the expected frame is built
  // from the bounds of the whole selection.
  pLabel->CalcTextRect(m_source.m_wnd.GetDC().get());
  m_source.Model().AddSymbol(std::move(pLabel));
  m_source.Command(ID_TOOL_NOT);  // a prototype carried: Select All puts it down
  ASSERT_TRUE(m_source.m_view.CarriedSymbol());
  ASSERT_TRUE(m_source.Enabled(ID_EDIT_SELECT_ALL));
  m_source.Command(ID_EDIT_SELECT_ALL);
  EXPECT_FALSE(m_source.m_view.CarriedSymbol());
  EXPECT_EQ(m_source.m_view.GetTool().GetMode(), MODE_SELECT);
  // The three fixture symbols and the label; the carried prototype is not counted.
  EXPECT_EQ(m_source.Model().CountSelected(), 4);
  for (const auto& pLink : m_source.Model().GetLinks()) EXPECT_EQ(pLink->m_bSelected, TRUE);
  RECT rcBounds{};
  m_source.Model().GetSelectionBounds(rcBounds);
  // The frame stands 4 outside the selection bounds on each side, so it is 8 wider and 8 higher
  // than they are.
  InflateRect(&rcBounds, 4, 4);
  EXPECT_EQ(m_source.m_view.Frame().GetRect(), rcBounds);
  EXPECT_TRUE(m_source.m_view.Frame().IsShown());
  EXPECT_EQ(m_source.m_wnd.TimerPeriod(TIMER_ANTS), ANTS_PERIOD_MS);

  // It shares the clipboard but has no symbols, so there is nothing to select.
  CWindowScene empty(m_clipboard);
  EXPECT_FALSE(empty.Enabled(ID_EDIT_SELECT_ALL));
}

TEST_F(ClipboardTest, CommandsAreEnabledOnlyWhenTheyCanAct) {
  EXPECT_FALSE(m_source.Enabled(ID_EDIT_COPY)) << "no selection";
  EXPECT_FALSE(m_source.Enabled(ID_EDIT_CUT));
  EXPECT_FALSE(m_source.Enabled(ID_EDIT_PASTE)) << "nothing on the clipboard";
  SelectDataAndNot();
  EXPECT_TRUE(m_source.Enabled(ID_EDIT_COPY));
  EXPECT_TRUE(m_source.Enabled(ID_EDIT_CUT));
  // The press lands on a selected symbol and starts the drag without any movement. Releasing at
  // the same point ends it with the selection intact, so the copy that follows still works.
  m_source.m_wnd.LButtonDown(Pt(91, 76));  // a group drag in progress
  EXPECT_FALSE(m_source.Enabled(ID_EDIT_COPY));
  m_source.m_wnd.LButtonUp(Pt(91, 76));
  m_source.Command(ID_EDIT_COPY);
  EXPECT_TRUE(m_source.Enabled(ID_EDIT_PASTE));
  m_clipboard.HoldSomethingElse();
  EXPECT_FALSE(m_source.Enabled(ID_EDIT_PASTE)) << "another program's text is no circuit";

  // This scene has a selected symbol but was never given a clipboard, so the missing clipboard is
  // what disables Copy.
  CViewScene withoutClipboard;
  withoutClipboard.Add(KIND_NOT, Pt(213, 178));
  withoutClipboard.Band(Pt(150, 120), Pt(280, 240));
  CCmdUI ui(ID_EDIT_COPY);
  UpdateViewCommandUI(withoutClipboard.m_view, &ui);
  EXPECT_FALSE(ui.m_bEnabled);
}

TEST_F(ClipboardTest, PictureIsPaintedFromTheCopyEvenAfterTheDrawingIsGone) {
  SelectDataAndNot();
  m_source.Command(ID_EDIT_COPY);
  // Measured now because m_pData and m_pNot point to symbols that the Delete below destroys.
  const RECT rcData = m_source.Body(m_pData), rcNot = m_source.Body(m_pNot);
  const RECT rcExtents[] = {SymbolExtent(*m_pData), SymbolExtent(*m_pNot)};
  // The canvas routes the data symbol's link first; its lanes must not carry over into the picture.
  const std::vector<POINT> routeOnCanvas = m_source.m_wnd.Paint()->CallsOf("Polyline").at(0).pts;
  // Select All takes in the AND gate too, so Delete leaves the circuit empty and the picture has
  // no drawing to fall back on.
  m_source.Command(ID_EDIT_SELECT_ALL);
  m_source.m_wnd.KeyDown(VK_DELETE);
  ASSERT_TRUE(m_source.Model().GetSymbols().empty());

  std::unique_ptr<CRecordingDC> pDC = m_clipboard.PaintPicture();
  ASSERT_NE(pDC, nullptr);
  ASSERT_EQ(pDC->Count("SetWindowOrg"), 1);
  const POINT org = pDC->CallsOf("SetWindowOrg")[0].pts[0];
  // The window origin is the picture's top left corner in drawing coordinates. Adding the picture
  // size gives the area it covers, comparable with the body rectangles.
  const RECT rcPicture{org.x, org.y, org.x + m_clipboard.m_sizePicture.cx, org.y + m_clipboard.m_sizePicture.cy};
  for (const RECT& rcBody : {rcData, rcNot}) {
    EXPECT_GE(rcBody.left, rcPicture.left);
    EXPECT_GE(rcBody.top, rcPicture.top);
    EXPECT_LE(rcBody.right, rcPicture.right);
    EXPECT_LE(rcBody.bottom, rcPicture.bottom);
  }
  EXPECT_EQ(pDC->Count("Ellipse"), 3) << "the contact dots of the two copied symbols";
  // One line only: the link to the AND gate is not in the picture, just as it is not in the copied
  // circuit.
  ASSERT_EQ(pDC->Count("Polyline"), 1);
  EXPECT_EQ(pDC->CallsOf("Polyline")[0].pts, routeOnCanvas) << "the link takes the same route as on the canvas";
  // Framed on what it paints, the symbols and their link, with the same margin on every
  // side.
  RECT rcInk = rcExtents[0];
  // Grows rcInk to the smallest rectangle that holds both itself and rc.
  const auto widen = [&rcInk](const RECT& rc) {
    rcInk = RECT{std::min(rcInk.left, rc.left), std::min(rcInk.top, rc.top), std::max(rcInk.right, rc.right),
                 std::max(rcInk.bottom, rc.bottom)};
  };
  for (const RECT& rc : rcExtents) widen(rc);
  // Each route point counts as a 3 by 3 square, as right and bottom are exclusive: (100, 50) gives
  // left 99, top 49, right 102, bottom 52.
  for (const POINT& pt : routeOnCanvas) widen(RECT{pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2});
  // Each difference is taken from the ink outwards, so all four are positive when the picture is
  // larger than its ink.
  EXPECT_EQ(rcInk.left - rcPicture.left, CLIPBOARD_PICTURE_MARGIN);
  EXPECT_EQ(rcInk.top - rcPicture.top, CLIPBOARD_PICTURE_MARGIN);
  EXPECT_EQ(rcPicture.right - rcInk.right, CLIPBOARD_PICTURE_MARGIN);
  EXPECT_EQ(rcPicture.bottom - rcInk.bottom, CLIPBOARD_PICTURE_MARGIN);
  EXPECT_EQ(pDC->Count("FillWhite"), 1);
}

// ---------------------------------------------------------------------------
// Damaged and hostile clipboard bytes

namespace {

// Lowest byte first, whatever the machine's own order: 0x7FFFFFFF becomes FF FF FF 7F.
void PutU32(std::vector<uint8_t>& v, uint32_t n) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(n >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& v, uint16_t n) {
  v.push_back(static_cast<uint8_t>(n));
  v.push_back(static_cast<uint8_t>(n >> 8));
}
// Three 32-bit values, 12 bytes in all; the offset in the far_beyond_any_drawing case counts on
// that length. The default version is 2.1.
std::vector<uint8_t> Header(uint32_t nMajor = 2, uint32_t nMinor = 1) {
  std::vector<uint8_t> v;
  PutU32(v, 0x0007F1A5);
  PutU32(v, nMajor);
  PutU32(v, nMinor);
  return v;
}
// Takes its first argument by value, so calls can be nested and the caller's vector stays as it
// was.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, std::initializer_list<uint8_t> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Appends 6 bytes and then the class name without a terminating zero; for CSymbol_NOT that is 6 +
// 11 = 17 bytes.
std::vector<uint8_t> ClassRecord(std::vector<uint8_t> v, const char* pszClass) {
  PutU16(v, 0xFFFF);
  PutU16(v, 0);
  PutU16(v, static_cast<uint16_t>(std::strlen(pszClass)));
  v.insert(v.end(), pszClass, pszClass + std::strlen(pszClass));
  return v;
}
// The program's own writer makes these bytes, so a case that damages them starts from a valid
// document.
std::vector<uint8_t> OneNotGateDocument() {
  CDataModel c;
  CLogicSymbol* p = c.AddSymbol(CopySymbol(*CreateSymbolPrototype(KIND_NOT)));
  p->MoveTo(213, 178);
  return WriteCircuitDocument(c);
}

// Bytes and message are functions so that they run inside the test. The table itself is
// initialised before main, when constants from other source files may not be constructed yet.
struct DamagedCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  std::function<std::string()> message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct, so it must stay in the namespace of DamagedCase.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

std::string Damaged() { return kClipboardDamagedMessage.c_str(); }

const DamagedCase kDamagedCases[] = {
    {"empty", [] { return std::vector<uint8_t>{}; }, Damaged},
    {"another_programs_text", [] { return std::vector<uint8_t>{'h', 'o', 'l', 'a', ' ', 'm', 'u', 'n', 'd', 'o'}; },
     [] { return std::string(kUnrecognisedFileMessage); }},
    {"newer_version",
     [] {
       // Only the minor number differs from the default, 2 instead of 1. The eight zero bytes
       // stand for no symbols and no links, so nothing but the version can be refused.
       return Concat(Header(2, 2), {0, 0, 0, 0, 0, 0, 0, 0});
     },
     [] { return UnreadableVersionMessage(); }},
    {"header_only", [] { return Header(); }, Damaged},
    {"cut_short",
     [] {
       // Cuts 30 bytes off the end, so the data stops before the document is complete.
       std::vector<uint8_t> v = OneNotGateDocument();
       v.resize(v.size() - 30);
       return v;
     },
     Damaged},
    {"symbol_count_beyond_the_data",
     [] {
       // Read lowest byte first this is 0x7FFFFFFF, over two thousand million symbols, with not
       // one byte after it. The reader must refuse it without trusting the count.
       return Concat(Header(), {0xFF, 0xFF, 0xFF, 0x7F});
     },
     Damaged},
    {"unknown_class",
     [] {
       return ClassRecord(Concat(Header(), {1, 0, 0, 0}), "CSymbol_XYZ");
     },
     Damaged},
    {"contact_where_a_symbol_belongs",
     [] {
       // The count announces one symbol, but the record names the class of a contact.
       return Concat(ClassRecord(Concat(Header(), {1, 0, 0, 0}), "CLogicContact"), {1, 0, 0, 0});
     },
     Damaged},
    {"link_to_an_object_never_read",
     [] {
       // No symbols and one link. The two 16-bit values after the class name, 0x0050 and 0x0051,
       // refer to objects that appear nowhere in the data.
       std::vector<uint8_t> v = ClassRecord(Concat(Header(), {0, 0, 0, 0, 1, 0, 0, 0}), "CLogicLink");
       return Concat(v, {0x50, 0x00, 0x51, 0x00});
     },
     Damaged},
    {"far_beyond_any_drawing",
     [] {
       std::vector<uint8_t> v = OneNotGateDocument();
       // The gate's position, just after its class record: 2^30 to the right.
       const size_t nPos = 12 + 4 + 6 + std::strlen("CSymbol_NOT") + 4;
       // nPos is 12 + 4 + 6 + 11 + 4 = 37: header, symbol count, class record and 4 more bytes.
       // With the lowest byte first, offset 3 is the top byte of the coordinate, and 0x40 there
       // adds 2^30.
       v[nPos + 3] = 0x40;
       return v;
     },
     Damaged},
};

class DamagedClipboardTest : public ::testing::TestWithParam<DamagedCase> {};

}  // namespace

TEST_P(DamagedClipboardTest, GivesTheReadersMessageAndChangesNothing) {
  CFakeClipboard clipboard;
  CWindowScene s(clipboard);
  s.Add(KIND_NOT, Pt(213, 178));
  // Selects the gate, so that there is a selection and a frame for the failed paste to leave
  // alone.
  s.Band(Pt(150, 120), Pt(280, 240));
  const std::vector<uint8_t> before = s.Saved();
  const RECT rcFrame = s.m_view.Frame().GetRect();
  clipboard.m_circuit = GetParam().bytes();

  // Paste is enabled even for an empty byte vector: the command looks at whether a circuit is
  // offered, and the bytes are judged when it runs.
  ASSERT_TRUE(s.Enabled(ID_EDIT_PASTE));
  s.Command(ID_EDIT_PASTE);
  // Comparing the whole list also proves that the message was shown once and nothing else was.
  EXPECT_EQ(s.m_shell.m_messages, (std::vector<std::string>{GetParam().message()}));
  EXPECT_FALSE(IsPasting(s.m_view.GetTool()));
  EXPECT_FALSE(IsGroupDrag(s.m_view.GetTool()));
  EXPECT_EQ(s.Saved(), before);
  EXPECT_EQ(s.Model().CountSelected(), 1);
  EXPECT_EQ(s.m_view.Frame().GetRect(), rcFrame);
  EXPECT_FALSE(s.m_doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Bytes, DamagedClipboardTest, ::testing::ValuesIn(kDamagedCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                           // The case name becomes part of the test name, so names in the table
                           // must be unique and use letters, digits and underscores only.
                           return std::string(info.param.name);
                         });
