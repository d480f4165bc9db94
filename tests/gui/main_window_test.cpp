// The real main window on the offscreen platform: its bars, menu, accelerators, caption
// and the commands that stay disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QWidgetAction>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/tool_state.h"
#include "gui/qt_application.h"
#include "gui/qt_main_window.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_view_widget.h"
#include "resources/ids.h"
#include "resources/language_choice.h"
#include "resources/menu_resource.h"
#include "resources/string_table.h"
#include "resources/text_set.h"
#include "symbols/symbol_classes.h"
#include "tests/app/app_fakes.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/gui/qt_window_fixture.h"
#include "tests/platform/qt/qt_test_app.h"

namespace {

// Where the picture is not white.
QRect InkOf(const QImage& picture) {
  // Uniting a null rectangle with a pixel gives that pixel, so the result starts at the first one
  // found and grows from there. An all-white picture leaves it null.
  QRect ink;
  // The mask drops the alpha byte, so a transparent white pixel counts as white too.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The resource strings are UTF-8, which fromStdString decodes; accents such as the one in
// "Símbolo" depend on it.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Gives 0 for an action without the property, such as a separator.
UINT CommandOf(const QAction* pAction) { return pAction->property("kestruneCommand").toUInt(); }

// Finds buttons by command rather than by position, so the tests that use it do not depend on the
// order within a bar.
class MainWindowTest : public QtWindowTest {
 protected:
  // nBar follows the window's own order: 0 standard, 1 symbol palette, 2 text format. Null when
  // the bar has no button for the command.
  QAction* ToolBarAction(int nBar, UINT nID) {
    for (QAction* pAction : m_pWindow->ToolBars().at(nBar)->actions())
      if (CommandOf(pAction) == nID) return pAction;
    return nullptr;
  }
};

TEST_F(MainWindowTest, OpensMaximizedWithTheNewDocumentsCaption) {
  EXPECT_EQ(m_pWindow->windowTitle(), QStringLiteral("Kestrune - Nuevo"));
  EXPECT_TRUE(m_pWindow->isMaximized());
  EXPECT_TRUE(m_pWindow->acceptDrops());
  // The drawing sits in the frame that gives it its scroll bars.
  EXPECT_EQ(m_pWindow->centralWidget(), m_pWindow->GetViewWidget()->parentWidget());
  ASSERT_NE(m_pWindow->MessagePane(), nullptr);
  EXPECT_EQ(m_pWindow->MessagePane()->text(), QStringLiteral("Listo"));
}

// Every bar shows its resource's buttons in order, separators where the resource has
// them, and the text-format bar has the 200-pixel face box in place of its first button.
TEST_F(MainWindowTest, ToolbarsShowTheirButtonsInOrder) {
  // In the same order as the window's ToolBars(), since one index serves both below.
  const UINT ids[] = {IDR_TOOLBAR_STANDARD, IDR_SYMBOL_PALETTE, IDR_TEXT_FORMAT};
  ASSERT_EQ(m_pWindow->ToolBars().size(), 3u);
  for (int nBar = 0; nBar < 3; ++nBar) {
    SCOPED_TRACE(ids[nBar]);
    const TOOLBARDEF* pDef = FindToolBarResource(ids[nBar]);
    ASSERT_NE(pDef, nullptr);
    const QToolBar* pBar = m_pWindow->ToolBars()[nBar];
    EXPECT_EQ(pBar->iconSize(), QSize(pDef->sizeButton.cx, pDef->sizeButton.cy));
    const QList<QAction*> actions = pBar->actions();
    // Separators are actions too, so the two lists have equal length and position i means the same
    // button in both. A shorter list must stop here, before it is indexed.
    ASSERT_EQ(static_cast<size_t>(actions.size()), pDef->buttons.size());
    for (size_t i = 0; i < pDef->buttons.size(); ++i) {
      const UINT nID = pDef->buttons[i];
      QAction* pAction = actions[static_cast<int>(i)];
      if (nID == ID_SEPARATOR) {
        EXPECT_TRUE(pAction->isSeparator()) << i;
      } else if (nID == ID_TEXT_FACE) {
        // The face box is a widget placed in the bar through a QWidgetAction, so widgetForAction
        // gives the box itself and not a tool button.
        auto* pWidgetAction = qobject_cast<QWidgetAction*>(pAction);
        ASSERT_NE(pWidgetAction, nullptr);
        EXPECT_EQ(pBar->widgetForAction(pAction), static_cast<QWidget*>(m_pWindow->FaceBox()));
        EXPECT_EQ(m_pWindow->FaceBox()->width(), 200);
        EXPECT_EQ(m_pWindow->FaceBox()->property("controlId").toInt(), IDC_FACE_BOX);
      } else {
        EXPECT_EQ(CommandOf(pAction), nID) << i;
        // QAction makes a tool tip from its text when none was set, which is what a command
        // without a tip string shows.
        EXPECT_EQ(pAction->toolTip(),
                  Text(GetCommandToolTip(nID)).isEmpty() ? pAction->text() : Text(GetCommandToolTip(nID)));
        EXPECT_EQ(pAction->statusTip(), Text(GetCommandPrompt(nID)));
        EXPECT_FALSE(pAction->icon().isNull()) << i;
      }
    }
  }
  // The loop compares the window with the same tables it is built from; these two literals pin the
  // actual Spanish wording.
  EXPECT_EQ(ToolBarAction(1, ID_TOOL_AND)->toolTip(), QStringLiteral("Símbolo AND"));
  EXPECT_EQ(ToolBarAction(1, ID_TOOL_AND)->statusTip(), QStringLiteral("Crea un símbolo AND"));
}

TEST_F(MainWindowTest, MenuHasEveryItemOfTheMenuResource) {
  const MENUDEF* pMenu = FindMenuResource(IDR_MAINFRAME);
  ASSERT_NE(pMenu, nullptr);
  const QList<QAction*> popups = m_pWindow->menuBar()->actions();
  ASSERT_EQ(static_cast<size_t>(popups.size()), pMenu->popups.size());
  const QStringList titles = {QStringLiteral("&Archivo"), QStringLiteral("&Edición"), QStringLiteral("&Ver"),
                              QStringLiteral("&Circuito"), QStringLiteral("Ay&uda")};
  for (int i = 0; i < popups.size(); ++i) {
    EXPECT_EQ(popups[i]->text(), titles[i]);
    const QList<QAction*> items = popups[i]->menu()->actions();
    const std::vector<MENUITEMDEF>& defs = pMenu->popups[static_cast<size_t>(i)].items;
    // The View menu ends with the language menu after a separator.
    const bool bView = pMenu->popups[static_cast<size_t>(i)].nId == IDM_VIEW;
    // Two more actions than the resource has items: the separator and the language menu. The loop
    // below runs over the resource's items, so it does not reach those two.
    ASSERT_EQ(static_cast<size_t>(items.size()), defs.size() + (bView ? 2 : 0));
    if (bView) {
      EXPECT_EQ(items.back()->menu(), m_pWindow->LanguageMenu());
    }
    for (size_t j = 0; j < defs.size(); ++j) {
      QAction* pItem = items[static_cast<int>(j)];
      if (defs[j].kind == MENUITEMDEF::Separator) {
        EXPECT_TRUE(pItem->isSeparator());
        continue;
      }
      // The text carries its accelerator after a tab, as in "&New\tCtrl+N", so this compares the
      // key shown as well.
      EXPECT_EQ(pItem->text(), Text(defs[j].text));
      EXPECT_EQ(CommandOf(pItem), defs[j].nID);
    }
  }
  QMenu* pFile = popups[0]->menu();
  // Brings the items up to date as opening the menu would. With no recent files the placeholder
  // stays at position 11, disabled.
  m_pWindow->UpdateMenu(pFile);
  EXPECT_EQ(pFile->actions()[11]->text(), QStringLiteral("Archivo reciente"));
  EXPECT_FALSE(pFile->actions()[11]->isEnabled());
}

// Chosen before the window is made, English shows in the caption of a new document, the
// menu, the prompts and the status bar; the language menu names each language in itself.
TEST(MainWindowLanguage, AWindowMadeInEnglishSpeaksEnglish) {
  EnsureQtApp();
  // Set before InitInstance, because the window takes its texts while it is being built.
  ASSERT_TRUE(SetTextLanguage("en"));
  {
    // The application refers to everything declared above it and is declared last, so it is
    // destroyed first. The block ends its life before the language changes back.
    CFakeShellServices shell;
    CFakeShellOpen shellOpen;
    CQtDialogHost dialogs;
    CQtFrameFactory frames{dialogs};
    CKestruneApp app{shell, shellOpen, dialogs, frames};
    // No arguments, so the application starts with a new, untitled document.
    ASSERT_TRUE(app.InitInstance({}));
    CQtMainWindow* pWindow = frames.GetMainWindow();
    EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("Kestrune - Untitled"));
    EXPECT_EQ(pWindow->MessagePane()->text(), QStringLiteral("Ready"));
    QStringList titles;
    for (QAction* pPopup : pWindow->menuBar()->actions()) titles << pPopup->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Circuit", "&Help"}));
    QAction* pNew = pWindow->menuBar()->actions()[0]->menu()->actions()[0];
    EXPECT_EQ(pNew->text(), QStringLiteral("&New\tCtrl+N"));
    EXPECT_EQ(pNew->statusTip(), QStringLiteral("Create a new document"));
    ASSERT_NE(pWindow->LanguageMenu(), nullptr);
    EXPECT_EQ(pWindow->LanguageMenu()->title(), QStringLiteral("&Language"));
    QStringList languages;
    for (QAction* pAction : pWindow->LanguageMenu()->actions()) languages << pAction->text();
    EXPECT_EQ(languages, (QStringList{QString::fromUtf8("Español"), "English"}));
  }
  // The language is shared by the whole process; the other tests expect Spanish.
  SetTextLanguage("es");
}

// The caption of a new document in the language chosen at start-up as the program chooses
// it: the command line (taken out of the arguments before the document is opened), else the
// system's settings; no choice saved.
TEST(MainWindowLanguage, NewDocumentCaptionIsInTheChosenLanguage) {
  EnsureQtApp();
  struct CASE {
    const char* pszName;
    std::map<std::string, std::string> environment;
    std::vector<std::string> args;
    const char* pszCaption;
  };
  // "C.UTF-8" names no language and falls back to Spanish. The two --lang cases set the option
  // against the system's language, once as two arguments and once as a single one with "=", and
  // the option wins both times.
  const CASE cases[] = {
      {"en_US", {{"LANG", "en_US.UTF-8"}}, {}, "Kestrune - Untitled"},
      {"en_GB", {{"LANG", "en_GB.UTF-8"}}, {}, "Kestrune - Untitled"},
      {"--lang en on a Spanish system", {{"LANG", "es_ES.UTF-8"}}, {"--lang", "en"}, "Kestrune - Untitled"},
      {"es_ES", {{"LANG", "es_ES.UTF-8"}}, {}, "Kestrune - Nuevo"},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, {}, "Kestrune - Nuevo"},
      {"--lang es on an English system", {{"LC_ALL", "en_US.UTF-8"}}, {"--lang=es"}, "Kestrune - Nuevo"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.pszName);
    // A copy, because TakeLanguageOption removes what it recognises and the case itself is const.
    std::vector<std::string> args = c.args;
    const std::string strCommandLine = TakeLanguageOption(args);
    // The empty second argument stands for no saved choice. The lookup reads the case's own map
    // and not the real environment, so the machine's settings cannot change the result; like
    // getenv it gives null for a variable that is not set.
    const std::string language = ChooseTextLanguage(strCommandLine, "", [&c](const char* pszName) -> const char* {
      const auto it = c.environment.find(pszName);
      return it != c.environment.end() ? it->second.c_str() : nullptr;
    });
    ASSERT_TRUE(SetTextLanguage(language));
    {
      CFakeShellServices shell;
      CFakeShellOpen shellOpen;
      CQtDialogHost dialogs;
      CQtFrameFactory frames{dialogs};
      CKestruneApp app{shell, shellOpen, dialogs, frames};
      // Only the arguments left after the language option was taken out. In the "--lang en" case
      // that is none, so a new document opens and has the untitled caption.
      ASSERT_TRUE(app.InitInstance(args));
      EXPECT_EQ(frames.GetMainWindow()->windowTitle(), QString::fromUtf8(c.pszCaption));
    }
    // After the block, so no window is alive when the language changes.
    SetTextLanguage(NATIVE_LANGUAGE);
  }
}

TEST_F(MainWindowTest, RecentFilesReplaceThePlaceholderWhenTheFileMenuOpens) {
  QMenu* pFile = m_pWindow->menuBar()->actions()[0]->menu();
  m_shell.m_recent = {"/d/a.ktc", "/d/b.mtc"};
  emit pFile->aboutToShow();
  const QList<QAction*> items = pFile->actions();
  // The menu has 14 entries with the placeholder; two files in place of that one entry make 15.
  ASSERT_EQ(items.size(), 15);
  EXPECT_EQ(items[11]->text(), QStringLiteral("&1 /d/a.ktc"));
  EXPECT_EQ(items[12]->text(), QStringLiteral("&2 /d/b.mtc"));
  EXPECT_TRUE(items[11]->isEnabled());
  // Each item has a command of its own, which is how the second one leads to the second file.
  EXPECT_EQ(CommandOf(items[12]), ID_FILE_MRU_FILE2);
  // The separator after the list moved from position 12 to 13, so the files were inserted before
  // it and nothing was overwritten.
  EXPECT_TRUE(items[13]->isSeparator());

  // Showing the menu again with an empty list must take both file items out and put the
  // placeholder back, which returns the count to 14.
  m_shell.m_recent.clear();
  emit pFile->aboutToShow();
  ASSERT_EQ(pFile->actions().size(), 14);
  EXPECT_EQ(pFile->actions()[11]->text(), QStringLiteral("Archivo reciente"));
  EXPECT_FALSE(pFile->actions()[11]->isEnabled());
}

// The toolbar's cut, copy and paste buttons follow the same state as the Edit menu's items.
TEST_F(MainWindowTest, EditButtonsFollowTheMenuItems) {
  // The clipboard outlives a single test, so it is given plain text, which Paste does not accept
  // as a circuit.
  QGuiApplication::clipboard()->setText(QStringLiteral("nada que pegar"));
  QMenu* pEdit = m_pWindow->menuBar()->actions()[1]->menu();
  // Refreshes the bars and the menu first, then checks both against the same wanted state. Cut and
  // Copy share bCopy, since both need a selection.
  auto expectState = [&](bool bCopy, bool bPaste) {
    m_pWindow->UpdateToolBars();
    m_pWindow->UpdateMenu(pEdit);
    for (UINT nID : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) {
      const bool bWanted = nID == ID_EDIT_PASTE ? bPaste : bCopy;
      EXPECT_EQ(ToolBarAction(0, nID)->isEnabled(), bWanted) << nID;
      for (QAction* pItem : pEdit->actions()) {
        if (CommandOf(pItem) == nID) {
          EXPECT_EQ(pItem->isEnabled(), bWanted) << nID;
        }
      }
    }
  };
  expectState(false, false);

  CKestruneView& view = m_pWindow->GetView();
  CDataModel& circuit = *m_app.GetDocument()->Circuit();
  circuit.AddSymbol(CopySymbol(*CreateSymbolPrototype(KIND_AND)));
  circuit.GetSymbols().back()->MoveTo(213, 178);
  // Selecting the gate enables Cut and Copy; Paste still waits for something of the program's own
  // on the clipboard.
  m_pWindow->Dispatch(ID_EDIT_SELECT_ALL);
  expectState(true, false);
  m_pWindow->Dispatch(ID_EDIT_COPY);
  expectState(true, true);
  // The copy also offers a picture, for programs that cannot read a circuit.
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/png")));
  // The picture has the same white margin on every side, however blank the gate's own
  // picture is at its edges.
  QImage picture;
  ASSERT_TRUE(picture.loadFromData(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), "PNG"));
  const QRect ink = InkOf(picture);
  EXPECT_GE(ink.left(), 10);
  EXPECT_EQ(ink.top(), ink.left());
  // right() is the last column inside the rectangle, hence the -1: a picture 100 wide with ink up
  // to column 89 has 100 - 1 - 89 = 10 white columns.
  EXPECT_EQ(picture.width() - 1 - ink.right(), ink.left());
  EXPECT_EQ(picture.height() - 1 - ink.bottom(), ink.left());
  m_pWindow->Dispatch(ID_EDIT_PASTE);
  // Paste does not add the symbols at once; the tool carries them until they are dropped. Cut and
  // Copy are off meanwhile, while Paste stays available.
  EXPECT_TRUE(IsPasting(view.GetTool()));
  expectState(false, true);
}

// The Edit menu's Undo and Redo name the step they will play, and play it.
TEST_F(MainWindowTest, UndoAndRedoItemsNameTheirStep) {
  QMenu* pEdit = m_pWindow->menuBar()->actions()[1]->menu();
  // Updates the menu on every call, because the text and state of these items change with each
  // step played. Null when the menu has no such item.
  const auto item = [&](UINT nID) -> QAction* {
    m_pWindow->UpdateMenu(pEdit);
    for (QAction* pItem : pEdit->actions())
      if (CommandOf(pItem) == nID) return pItem;
    return nullptr;
  };
  ASSERT_NE(item(ID_EDIT_UNDO), nullptr);
  EXPECT_FALSE(item(ID_EDIT_UNDO)->isEnabled());
  EXPECT_FALSE(item(ID_EDIT_REDO)->isEnabled());

  CKestruneView& view = m_pWindow->GetView();
  m_pWindow->Dispatch(ID_TOOL_AND);
  // A whole click with the AND tool. Moving, pressing and releasing count as one step, so the
  // single Undo below empties the circuit.
  view.OnMouseMove(0, POINT{213, 178});
  view.OnLButtonDown(MK_LBUTTON, POINT{213, 178});
  view.OnLButtonUp(0, POINT{213, 178});
  const CDataModel& circuit = *m_app.GetDocument()->Circuit();
  ASSERT_EQ(circuit.GetSymbols().size(), 1u);
  EXPECT_TRUE(item(ID_EDIT_UNDO)->isEnabled());
  EXPECT_EQ(item(ID_EDIT_UNDO)->text(), QStringLiteral("&Deshacer colocar\tCtrl+Z"));

  // Triggering the item runs its command through the window, as choosing it from the menu does.
  item(ID_EDIT_UNDO)->trigger();
  EXPECT_TRUE(circuit.GetSymbols().empty());
  EXPECT_FALSE(item(ID_EDIT_UNDO)->isEnabled());
  // With nothing left to undo the step's name goes and the plain text remains, while Redo takes
  // the name over.
  EXPECT_EQ(item(ID_EDIT_UNDO)->text(), QStringLiteral("&Deshacer\tCtrl+Z"));
  EXPECT_EQ(item(ID_EDIT_REDO)->text(), QStringLiteral("&Rehacer colocar\tCtrl+Y"));
  EXPECT_EQ(item(ID_EDIT_REDO)->statusTip(), QStringLiteral("Rehacer la última acción deshecha"));
  item(ID_EDIT_REDO)->trigger();
  EXPECT_EQ(circuit.GetSymbols().size(), 1u);
}

TEST_F(MainWindowTest, ToolbarMenuItemHidesOnlyTheStandardToolbar) {
  QMenu* pView = m_pWindow->menuBar()->actions()[2]->menu();
  // The check mark is only as fresh as the last update, so the menu is updated before each look at
  // it.
  m_pWindow->UpdateMenu(pView);
  QAction* pToolbarItem = pView->actions()[0];
  EXPECT_TRUE(pToolbarItem->isChecked());
  pToolbarItem->trigger();
  // isHidden tells whether the bar itself was hidden, whatever the state of the window around it.
  EXPECT_TRUE(m_pWindow->ToolBars()[0]->isHidden());
  EXPECT_FALSE(m_pWindow->ToolBars()[1]->isHidden());
  EXPECT_FALSE(m_pWindow->ToolBars()[2]->isHidden());
  m_pWindow->UpdateMenu(pView);
  EXPECT_FALSE(pToolbarItem->isChecked());

  // The second item of the View menu does the same for the status bar.
  QAction* pStatusItem = pView->actions()[1];
  pStatusItem->trigger();
  EXPECT_TRUE(m_pWindow->statusBar()->isHidden());
}

TEST_F(MainWindowTest, AcceleratorsCoverTheAcceleratorTable) {
  // A set, so the order in which the shortcuts were made does not matter.
  std::set<QString> keys;
  // The portable text spells the keys the same on every system and in every language.
  for (const QShortcut* pShortcut : m_pWindow->findChildren<QShortcut*>())
    keys.insert(pShortcut->key().toString(QKeySequence::PortableText));
  const std::set<QString> expected = {
      QStringLiteral("Ctrl+N"), QStringLiteral("Ctrl+O"), QStringLiteral("Ctrl+S"), QStringLiteral("Ctrl+P"),
      QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl+X"), QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+V"),
      QStringLiteral("Alt+Backspace"), QStringLiteral("Shift+Del"), QStringLiteral("Ctrl+Ins"),
      QStringLiteral("Shift+Ins"), QStringLiteral("F6"), QStringLiteral("Shift+F6"), QStringLiteral("Ctrl+A"),
      // The zoom: in, out, actual size, the whole drawing.
      QStringLiteral("Ctrl++"), QStringLiteral("Ctrl+="), QStringLiteral("Ctrl+-"), QStringLiteral("Ctrl+0"),
      QStringLiteral("Home"),
      // Redo.
      QStringLiteral("Ctrl+Y"), QStringLiteral("Ctrl+Shift+Z"),
      // One logic step, the simulation back to its start.
      QStringLiteral("F8"), QStringLiteral("Ctrl+R")};
  // Comparing whole sets fails for a missing shortcut and for an extra one alike, so a new
  // accelerator has to be added to the list above.
  EXPECT_EQ(keys, expected);
}

}  // namespace
