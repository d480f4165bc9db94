// The main window: a QMainWindow with the three toolbars, the status bar, the menu and
// the accelerators, and the editor view as its central widget. The frame's logic
// (command route, View toggles, caption, close) is CMainFrame; this class gives it a
// window and turns Qt's actions and events into command ids.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "editor/macro_commands.h"
#include "editor/text_format_commands.h"
#include "editor/timing_diagram.h"
#include "gui/qt_macro_popup.h"
#include "platform/frame_window.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class CDialogHost;
class CQtClipboard;
class CQtColorDialogHost;
class CQtFontToolBar;
class CKestruneApp;
class CKestruneDoc;
class CKestruneView;
class CQtSettingsStore;
class CQtTimingDock;
class CQtVectorsCommands;
class CQtPictureExport;
class CQtAnalysisCommands;
class CTimingDiagram;
class CQtViewWidget;
struct TOOLBARDEF;

class CQtMainWindow : public QMainWindow,
                      public CFrameWindow,
                      private CTimingPanelWindow,
                      private CTextFaceBar,
                      private CMacroViewerWindow {
  Q_OBJECT

 public:
  CQtMainWindow(CKestruneApp& app, CKestruneDoc& doc, CDialogHost& dialogs);
  ~CQtMainWindow() override;

  // The bars, the view, the menu and the accelerators; false when a bar failed.
  bool Create();

  CMainFrame& GetFrame() { return m_frame; }
  CKestruneView& GetView() { return *m_pView; }
  CQtViewWidget* GetViewWidget() const { return m_pViewWidget; }
  // The toolbars in creation order: standard, symbol palette, text-format bar.
  const std::vector<QToolBar*>& ToolBars() const { return m_toolBars; }
  QComboBox* FaceBox() const { return m_pFaceBox; }
  CQtFontToolBar* FontToolBar() const { return m_pFontToolBar; }
  QLabel* MessagePane() const { return m_pMessagePane; }
  // "Ver ▸ Idioma": one checkable item a language, named in its own language; a choice is
  // kept in the settings and takes effect at the next start.
  QMenu* LanguageMenu() const { return m_pLanguageMenu; }
  CQtMacroPopup* MacroViewer() const { return m_pViewer.data(); }
  // A status bar pane by its indicator id; null when there is none.
  QLabel* IndicatorPane(UINT nId) const;
  // The timing diagram and the dock that shows it below the canvas.
  CTimingDiagram& GetTimingDiagram() { return *m_pTiming; }
  CQtTimingDock* TimingDock() const { return m_pTimingDock; }
  // The command target of the test-vectors window.
  CQtVectorsCommands& VectorsCommands() { return *m_pVectors; }
  // The command target of the analysis window.
  CQtAnalysisCommands& AnalysisCommands() { return *m_pAnalysis; }

  // Sends a command along the frame's route when its update handler leaves it enabled.
  void Dispatch(UINT nID);
  // Asks the route for the state of every toolbar button and of the macro pane, and lets
  // the caption follow the document (the idle update).
  void UpdateToolBars();
  // Input came: the bars follow the commands' states for a while (the idle updates run).
  void KeepBarsUpdated();
  // The same for the items of one menu, just before it opens.
  void UpdateMenu(QMenu* pMenu);

  // CFrameWindow
  void SetWindowText(const std::string& caption) override;
  CControlBar* CreateToolBar(UINT nChildId, UINT nToolBarId) override;
  CControlBar* CreateStatusBar(UINT nChildId, const std::vector<UINT>& indicators) override;
  void ShowMaximized() override;
  void DragAcceptFiles() override;
  void DestroyWindow() override;
  void ShowStatusMessage(const std::string& text) override;

 protected:
  void closeEvent(QCloseEvent* pEvent) override;
  void dragEnterEvent(QDragEnterEvent* pEvent) override;
  void dropEvent(QDropEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  QMenu* createPopupMenu() override { return nullptr; }  // bars are toggled from the View menu only

 private:
  class CQtControlBar;
  class CStepCountPane;

  bool CreateView();
  void CreateTimingDock();
  // CTimingPanelWindow: the dock below the canvas shows the timing diagram's panel.
  bool IsPanelShown() const override;
  void ShowPanel(bool bShow) override;
  void OnTimingChanged() override;
  // CTextFaceBar: the text-format bar's face box shows the face.
  void ShowFace(const std::string& face) override;
  // CMacroViewerWindow: the viewer of a placed macro, one at a time. It listens to the
  // circuit itself and closes before the macro it shows goes.
  void OpenMacroViewer(CMacroSymbol& macro) override;
  void SaveTimingDockPlace() const;
  // Gives the docked panel the size it had in the last run, or a default one.
  void SizeTimingDock();
  int DefaultTimingDockExtent(bool bBeside) const;
  void RestoreTimingDockPlace();
  void BuildMenu();
  void AddLanguageMenu(QMenu* pViewMenu);
  void BuildAccelerators();
  void RebuildRecentFiles();
  QAction* MakeCommandAction(UINT nID, const QString& text, QObject* pParent);
  void AddToolBarButtons(QToolBar* pBar, const TOOLBARDEF& def);
  void AddFaceBox(QToolBar* pBar);
  // Enables and checks the action as the command's handlers say; returns the text they gave.
  std::string ApplyCmdUI(QAction* pAction, UINT nID);
  void UpdateIndicators(QEvent* pKeyEvent);
  void ShowStepCount();
  // A press on the canvas that closes the macro viewer (or arrives just after another
  // window's activation closed it) does nothing else; its release goes with it.
  bool SwallowsViewerClosingClick(QEvent* pEvent);
  template <typename Fn>
  void RunGuarded(Fn fn);

  CKestruneApp& m_app;
  CKestruneDoc& m_doc;
  CDialogHost& m_dialogs;
  CMainFrame m_frame;
  CQtViewWidget* m_pViewWidget = nullptr;  // owned by the window
  std::unique_ptr<CKestruneView> m_pView;
  std::unique_ptr<CQtSettingsStore> m_pSettings;
  std::unique_ptr<CTimingDiagram> m_pTiming;
  CQtTimingDock* m_pTimingDock = nullptr;  // owned by the window
  std::unique_ptr<CQtVectorsCommands> m_pVectors;
  std::unique_ptr<CStepCountPane> m_pStepCount;
  std::unique_ptr<CQtPictureExport> m_pPictureExport;
  std::unique_ptr<CQtAnalysisCommands> m_pAnalysis;
  bool m_bTimingDockSized = false;  // sized once in each run, when it first shows
  std::vector<std::unique_ptr<CQtControlBar>> m_bars;
  std::vector<QToolBar*> m_toolBars;
  std::vector<std::pair<UINT, QAction*>> m_toolBarActions;
  QComboBox* m_pFaceBox = nullptr;
  CQtFontToolBar* m_pFontToolBar = nullptr;  // owned by the window
  std::unique_ptr<CQtColorDialogHost> m_pColorDialogs;
  std::unique_ptr<CQtClipboard> m_pClipboard;
  QMenu* m_pFileMenu = nullptr;
  QMenu* m_pLanguageMenu = nullptr;    // "Ver ▸ Idioma"
  QAction* m_pRecentAnchor = nullptr;  // the separator after the recent files
  std::vector<QAction*> m_recentActions;
  QLabel* m_pMessagePane = nullptr;
  QTimer* m_pMessageTimer = nullptr;  // puts the idle text back after a status message
  std::map<UINT, QLabel*> m_indicators;
  bool m_bScrollLock = false;
  const QEvent* m_pLastKeyEvent = nullptr;
  quint64 m_nLastKeyTime = 0;
  QTimer* m_pIdleTimer = nullptr;
  int m_nIdleUpdatesLeft = 0;  // idle updates before the bars rest (no input came)
  bool m_bDestroying = false;
  QPointer<CQtMacroPopup> m_pViewer;  // the macro viewer, while one is open
  QElapsedTimer m_viewerLeft;         // since the viewer closed by losing the activation
  bool m_bSwallowRelease = false;
};
