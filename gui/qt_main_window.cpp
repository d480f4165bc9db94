#include "gui/qt_main_window.h"

#include <algorithm>
#include <exception>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/kestrune_app.h"
#include "document/kestrune_doc.h"
#include "editor/kestrune_view.h"
#include "editor/timing_diagram.h"
#include "editor/timing_panel.h"
#include "gui/qt_analysis_commands.h"
#include "gui/qt_font_toolbar.h"
#include "gui/qt_macro_popup.h"
#include "gui/qt_picture_export.h"
#include "gui/qt_timing_panel.h"
#include "gui/qt_vectors_commands.h"
#include "platform/document.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_color_dialog_host.h"
#include "platform/qt/qt_guard.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_view_widget.h"
#include "resources/command_table.h"
#include "resources/ids.h"
#include "resources/language_choice.h"
#include "resources/menu_resource.h"
#include "resources/picture_table.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"
#include "resources/text_set.h"

namespace {

constexpr int kIdleUpdateMs = 100;
// The bars follow the commands' states while the user works, for this many idle updates
// after the last input; at rest nothing polls them.
constexpr int kIdleUpdatesAfterInput = 20;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::Shortcut:
    case QEvent::WindowActivate: return true;
    default: return false;
  }
}

constexpr const char* kCommandProperty = "kestruneCommand";

// X11 modifier bits of the lock keys, as key events carry them.
constexpr quint32 kX11LockMask = 0x02;
constexpr quint32 kX11NumLockMask = 0x10;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

UINT CommandOf(const QAction* pAction) {
  const QVariant v = pAction->property(kCommandProperty);
  return v.isValid() ? v.toUInt() : 0;
}

// One button picture out of a toolbar strip, with the strip's top-left colour made
// transparent.
QIcon ButtonIcon(const QImage& strip, int nImage, SIZE size) {
  if (strip.isNull() || nImage < 0) return {};
  // Alpha set pixel by pixel: a mask from createMaskFromColor comes out inverted once it
  // passes through QBitmap, which showed the background and hid the picture.
  QImage image = strip.copy(nImage * size.cx, 0, size.cx, size.cy).convertToFormat(QImage::Format_ARGB32);
  const QRgb crTransparent = strip.pixel(0, 0) | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) | 0xFF000000u) == crTransparent) image.setPixel(x, y, qRgba(0, 0, 0, 0));
  return QIcon(QPixmap::fromImage(image));
}

int QtKeyOf(UINT vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);  // same codes
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_HOME: return Qt::Key_Home;
    case VK_ADD: return Qt::Key_Plus;
    case VK_OEM_PLUS: return Qt::Key_Equal;
    case VK_OEM_MINUS: return Qt::Key_Minus;
    default: break;
  }
  constexpr UINT kVkF1 = 0x70, kVkF12 = 0x7B;
  if (vk >= kVkF1 && vk <= kVkF12) return Qt::Key_F1 + static_cast<int>(vk - kVkF1);
  return 0;
}

QKeySequence KeySequenceOf(const ACCELDEF& accel) {
  int nKey = QtKeyOf(accel.key);
  if (accel.fVirt & FCONTROL) nKey |= Qt::CTRL;
  if (accel.fVirt & FSHIFT) nKey |= Qt::SHIFT;
  if (accel.fVirt & FALT) nKey |= Qt::ALT;
  return QKeySequence(nKey);
}

}  // namespace

// A toolbar or the status bar as the frame's View toggles see it.
class CQtMainWindow::CQtControlBar : public CControlBar {
 public:
  explicit CQtControlBar(QWidget* pWidget) : m_pWidget(pWidget) {}
  bool IsVisible() const override { return !m_pWidget->isHidden(); }
  void ShowWindow(bool bShow) override { m_pWidget->setVisible(bShow); }

 private:
  QWidget* m_pWidget;
};

// The status bar's step count follows every logic step of the running simulator, also
// while no input keeps the bars updated.
class CQtMainWindow::CStepCountPane : public CSimulationStepListener {
 public:
  explicit CStepCountPane(CQtMainWindow& window) : m_window(window) {}
  void OnLogicStep(CDataModel& /*circuit*/, const CSimulationClock& /*clock*/) override { m_window.ShowStepCount(); }

 private:
  CQtMainWindow& m_window;
};

CQtMainWindow::CQtMainWindow(CKestruneApp& app, CKestruneDoc& doc, CDialogHost& dialogs)
    : m_app(app), m_doc(doc), m_dialogs(dialogs), m_frame(app, *this) {
  setWindowIcon(QIcon(Text(GetPictureResourcePath(PICTURE_ICON, IDI_APPLICATION_ICON))));
}

CQtMainWindow::~CQtMainWindow() {
  qApp->removeEventFilter(this);
  if (m_pIdleTimer != nullptr) m_pIdleTimer->stop();
  // The widget outlives the view by a little (Qt deletes children last): it must not
  // hand the view any more messages.
  if (m_pViewWidget != nullptr) m_pViewWidget->AttachEvents(nullptr);
  // A macro viewer listens to the circuit through the view: it goes before the view does.
  qDeleteAll(findChildren<CQtMacroPopup*>(Qt::FindDirectChildrenOnly));
  // The timing diagram listens to the view's clock.
  if (m_pTiming) m_pTiming->ListenTo(nullptr);
  // The vectors window's run reads the document's circuit: it ends before the view goes.
  m_pVectors.reset();
  m_pAnalysis.reset();
  if (m_pView && m_pStepCount) m_pView->Features().Simulator().GetClock().RemoveStepListener(m_pStepCount.get());
  m_pView.reset();
}

bool CQtMainWindow::Create() {
  if (m_frame.OnCreate() != 0) return false;
  if (!CreateView()) return false;
  BuildMenu();
  BuildAccelerators();
  qApp->installEventFilter(this);
  m_pIdleTimer = new QTimer(this);
  connect(m_pIdleTimer, &QTimer::timeout, this, [this] {
    UpdateToolBars();
    if (--m_nIdleUpdatesLeft <= 0) m_pIdleTimer->stop();
  });
  KeepBarsUpdated();
  return true;
}

bool CQtMainWindow::CreateView() {
  m_pViewWidget = new CQtViewWidget(this);
  m_pView = std::make_unique<CKestruneView>(&m_doc, m_pViewWidget, &m_dialogs);
  if (m_pFontToolBar != nullptr) m_pFontToolBar->SetFocusReturn(m_pViewWidget);
  m_pView->Features().TextFormat().SetFaceBar(this);
  m_pColorDialogs = std::make_unique<CQtColorDialogHost>(this);
  m_pView->Features().TextFormat().SetColorDialogHost(m_pColorDialogs.get());
  m_pView->Features().SetShellServices(&m_app.GetShell());
  m_pClipboard = std::make_unique<CQtClipboard>();
  m_pView->Features().Clipboard().SetClipboard(m_pClipboard.get());
  m_pView->SetStatusMessages(&m_frame);
  m_pView->Features().Macros().SetMacroViewerWindow(this);
  setCentralWidget(CQtViewWidget::WithScrollBars(m_pViewWidget, this));
  // The keys go to the drawing from the start: were the face box to hold the focus, its
  // text field would take Ctrl+C, Ctrl+V and Ctrl+A for itself.
  m_pViewWidget->setFocus(Qt::OtherFocusReason);
  if (!m_pViewWidget->AttachEvents(m_pView.get())) return false;
  CreateTimingDock();
  m_frame.SetView(m_pView.get(), [this] {
    m_pView->OnUpdate();
    m_pTiming->OnDocumentChanged();
  });
  // The editor's feature targets, then the timing diagram, are asked right after the view.
  for (const auto& [nKind, pTarget] : m_pView->Features().Targets()) m_frame.AddCommandTarget(nKind, pTarget);
  m_frame.AddCommandTarget(CMDTARGET_TIMING, m_pTiming.get());
  CQtVectorsCommands::CHooks vectorsHooks;
  vectorsHooks.showStatus = [this](const std::string& text) { ShowStatusMessage(text); };
  vectorsHooks.circuitShown = [this] { m_pViewWidget->Invalidate(); };
  m_pVectors = std::make_unique<CQtVectorsCommands>(m_doc, this, std::move(vectorsHooks));
  m_frame.AddCommandTarget(CMDTARGET_VECTORS, m_pVectors.get());
  m_pStepCount = std::make_unique<CStepCountPane>(*this);
  m_pView->Features().Simulator().GetClock().AddStepListener(m_pStepCount.get());
  m_pPictureExport = std::make_unique<CQtPictureExport>(this, m_doc);
  m_frame.AddCommandTarget(CMDTARGET_PICTURE, m_pPictureExport.get());
  m_pAnalysis = std::make_unique<CQtAnalysisCommands>(m_app, m_doc, this, [this] {
    m_pView->OnUpdate();
    m_pTiming->OnDocumentChanged();
  });
  m_frame.AddCommandTarget(CMDTARGET_ANALYSIS, m_pAnalysis.get());
  return true;
}

// ---------------------------------------------------------------------------
// Bars.

CControlBar* CQtMainWindow::CreateToolBar(UINT nChildId, UINT nToolBarId) {
  const TOOLBARDEF* pDef = FindToolBarResource(nToolBarId);
  if (pDef == nullptr) return nullptr;
  QToolBar* pBar = nullptr;
  if (nToolBarId == IDR_TEXT_FORMAT) {
    m_pFontToolBar = new CQtFontToolBar(this);
    m_pFontToolBar->SetActiveView([this] { return m_pView.get(); });
    pBar = m_pFontToolBar;
  } else {
    pBar = new QToolBar(this);
  }
  pBar->setObjectName(QStringLiteral("toolbar_%1").arg(nToolBarId));
  pBar->setProperty("childId", nChildId);
  pBar->setIconSize(QSize(pDef->sizeButton.cx, pDef->sizeButton.cy));
  pBar->setMovable(true);
  pBar->setAllowedAreas(Qt::AllToolBarAreas);
  AddToolBarButtons(pBar, *pDef);
  // Each bar docks at the top in a row of its own, in creation order.
  if (!m_toolBars.empty()) addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, pBar);
  m_toolBars.push_back(pBar);
  m_bars.push_back(std::make_unique<CQtControlBar>(pBar));
  return m_bars.back().get();
}

void CQtMainWindow::AddToolBarButtons(QToolBar* pBar, const TOOLBARDEF& def) {
  const QImage strip(Text(GetPictureResourcePath(PICTURE_TOOLBAR, def.nId)));
  for (size_t i = 0; i < def.buttons.size(); ++i) {
    const UINT nID = def.buttons[i];
    if (nID == ID_SEPARATOR) {
      pBar->addSeparator();
      continue;
    }
    if (nID == ID_TEXT_FACE) {
      AddFaceBox(pBar);
      continue;
    }
    QAction* pAction = MakeCommandAction(nID, Text(GetCommandToolTip(nID)), pBar);
    pAction->setIcon(ButtonIcon(strip, GetToolBarImageIndex(def, i), def.sizeButton));
    const COMMANDDEF* pCommand = FindCommand(nID);
    pAction->setCheckable(pCommand != nullptr && pCommand->bCheckable);
    pBar->addAction(pAction);
    m_toolBarActions.emplace_back(nID, pAction);
  }
}

// The face box takes the place of the first button of the text-format bar.
void CQtMainWindow::AddFaceBox(QToolBar* pBar) {
  if (auto* pFontBar = qobject_cast<CQtFontToolBar*>(pBar)) m_pFaceBox = pFontBar->CreateFaceBox();
}

CControlBar* CQtMainWindow::CreateStatusBar(UINT nChildId, const std::vector<UINT>& indicators) {
  QStatusBar* pStatus = statusBar();
  pStatus->setProperty("childId", nChildId);
  for (UINT nIndicator : indicators) {
    if (nIndicator == ID_SEPARATOR) {
      m_pMessagePane = new QLabel(Text(LoadResourceString(AFX_IDS_IDLEMESSAGE)), pStatus);
      pStatus->addWidget(m_pMessagePane, 1);
      m_pMessageTimer = new QTimer(this);
      m_pMessageTimer->setSingleShot(true);
      connect(m_pMessageTimer, &QTimer::timeout, this, [this] {
        if (m_pMessagePane != nullptr) m_pMessagePane->setText(Text(LoadResourceString(AFX_IDS_IDLEMESSAGE)));
      });
      continue;
    }
    const QString text = Text(LoadResourceString(nIndicator));
    auto* pLabel = new QLabel(pStatus);
    pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setMinimumWidth(pLabel->fontMetrics().horizontalAdvance(text) + 12);
    pLabel->setProperty("indicatorText", text);
    pStatus->addPermanentWidget(pLabel);
    m_indicators[nIndicator] = pLabel;
  }
  m_bars.push_back(std::make_unique<CQtControlBar>(pStatus));
  return m_bars.back().get();
}

// An indicator shows its text while its lock is on. The lock states come with the key
// events on X11; elsewhere caps and num stay blank.
void CQtMainWindow::UpdateIndicators(QEvent* pEvent) {
  auto* pKey = static_cast<QKeyEvent*>(pEvent);
  // A key event travels up the widgets that ignore it: count each one once.
  if (pKey == m_pLastKeyEvent && pKey->timestamp() == m_nLastKeyTime) return;
  m_pLastKeyEvent = pKey;
  m_nLastKeyTime = pKey->timestamp();
  if (pEvent->type() == QEvent::KeyPress && pKey->key() == Qt::Key_ScrollLock) m_bScrollLock = !m_bScrollLock;
  const quint32 nState = QGuiApplication::platformName() == QLatin1String("xcb") ? pKey->nativeModifiers() : 0;
  const std::pair<UINT, bool> states[] = {{ID_INDICATOR_CAPS, (nState & kX11LockMask) != 0},
                                          {ID_INDICATOR_NUM, (nState & kX11NumLockMask) != 0},
                                          {ID_INDICATOR_SCRL, m_bScrollLock}};
  for (const auto& [nId, bOn] : states) {
    auto it = m_indicators.find(nId);
    if (it != m_indicators.end())
      it->second->setText(bOn ? it->second->property("indicatorText").toString() : QString());
  }
}

// ---------------------------------------------------------------------------
// Menu and accelerators.

QAction* CQtMainWindow::MakeCommandAction(UINT nID, const QString& text, QObject* pParent) {
  auto* pAction = new QAction(text, pParent);
  pAction->setProperty(kCommandProperty, nID);
  pAction->setStatusTip(Text(GetCommandPrompt(nID)));
  connect(pAction, &QAction::triggered, this, [this, nID] { Dispatch(nID); });
  return pAction;
}

void CQtMainWindow::BuildMenu() {
  const MENUDEF* pMenu = FindMenuResource(IDR_MAINFRAME);
  if (pMenu == nullptr) return;
  for (const MENUPOPUPDEF& popup : pMenu->popups) {
    QMenu* pPopup = menuBar()->addMenu(Text(popup.text));
    connect(pPopup, &QMenu::aboutToShow, this, [this, pPopup] {
      if (pPopup == m_pFileMenu) RebuildRecentFiles();
      UpdateMenu(pPopup);
    });
    bool bAfterRecent = false;
    for (const MENUITEMDEF& item : popup.items) {
      if (item.kind == MENUITEMDEF::Separator) {
        QAction* pSeparator = pPopup->addSeparator();
        if (bAfterRecent) m_pRecentAnchor = pSeparator;
        bAfterRecent = false;
        continue;
      }
      QAction* pAction = MakeCommandAction(item.nID, Text(item.text), pPopup);
      pAction->setEnabled(!item.bGrayed);
      pAction->setCheckable(item.bCheckable);
      pPopup->addAction(pAction);
      if (item.nID == ID_FILE_MRU_FIRST) {
        m_pFileMenu = pPopup;
        m_recentActions.push_back(pAction);
        bAfterRecent = true;
      }
    }
    if (popup.nId == IDM_VIEW) AddLanguageMenu(pPopup);
  }
}

// The texts are read once, when the windows are made, so a new choice shows at the next
// start; the box says so in the language chosen.
void CQtMainWindow::AddLanguageMenu(QMenu* pViewMenu) {
  pViewMenu->addSeparator();
  m_pLanguageMenu = pViewMenu->addMenu(Text(LoadResourceString(IDS_LANGUAGE_MENU)));
  auto* pGroup = new QActionGroup(m_pLanguageMenu);
  const std::string strChosen = CQtSettingsStore().ReadValue(LANGUAGE_SETTING_KEY).value_or(GetTextLanguage());
  for (const std::string& language : GetTextLanguages()) {
    QAction* pAction = m_pLanguageMenu->addAction(Text(GetTextLanguageName(language)));
    pAction->setCheckable(true);
    pAction->setChecked(language == strChosen);
    pAction->setData(QString::fromStdString(language));
    pGroup->addAction(pAction);
    connect(pAction, &QAction::triggered, this, [this, language] {
      CQtSettingsStore().WriteValue(LANGUAGE_SETTING_KEY, language);
      QMessageBox box(QMessageBox::Information, QStringLiteral("Kestrune"),
                      Text(LoadResourceString(IDS_LANGUAGE_AT_NEXT_START, language)), QMessageBox::Ok, this);
      box.exec();
    });
  }
}

// The recently-used files take the place of the grayed "Archivo reciente" item.
void CQtMainWindow::RebuildRecentFiles() {
  if (m_pFileMenu == nullptr || m_pRecentAnchor == nullptr) return;
  const std::vector<std::string> files = m_app.GetShell().RecentFiles();
  for (QAction* pAction : m_recentActions) {
    m_pFileMenu->removeAction(pAction);
    pAction->deleteLater();
  }
  m_recentActions.clear();
  if (files.empty()) {
    QAction* pPlaceholder =
        MakeCommandAction(ID_FILE_MRU_FIRST, Text(GetCommandMenuText(ID_FILE_MRU_FIRST)), m_pFileMenu);
    pPlaceholder->setEnabled(false);
    m_pFileMenu->insertAction(m_pRecentAnchor, pPlaceholder);
    m_recentActions.push_back(pPlaceholder);
    return;
  }
  for (size_t i = 0; i < files.size() && ID_FILE_MRU_FIRST + i <= ID_FILE_MRU_LAST; ++i) {
    const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(Text(files[i]));
    QAction* pAction = MakeCommandAction(static_cast<UINT>(ID_FILE_MRU_FIRST + i), text, m_pFileMenu);
    m_pFileMenu->insertAction(m_pRecentAnchor, pAction);
    m_recentActions.push_back(pAction);
  }
}

void CQtMainWindow::BuildAccelerators() {
  const std::vector<ACCELDEF>* pTable = FindAcceleratorResource(IDR_MAINFRAME);
  if (pTable == nullptr) return;
  for (const ACCELDEF& accel : *pTable) {
    auto* pShortcut = new QShortcut(KeySequenceOf(accel), this);
    pShortcut->setContext(Qt::WindowShortcut);
    const UINT nID = accel.cmd;
    connect(pShortcut, &QShortcut::activated, this, [this, nID] { Dispatch(nID); });
  }
}

// ---------------------------------------------------------------------------
// Commands and their states.

template <typename Fn>
void CQtMainWindow::RunGuarded(Fn fn) {
  GuardQtEntry(this, "command", fn);
}

void CQtMainWindow::Dispatch(UINT nID) {
  RunGuarded([this, nID] {
    CCmdUI state(nID);
    m_frame.UpdateCmdUI(&state);
    if (state.m_bEnabled) m_frame.OnCmdMsg(nID);
  });
  if (!m_bDestroying) UpdateToolBars();
}

std::string CQtMainWindow::ApplyCmdUI(QAction* pAction, UINT nID) {
  CCmdUI state(nID);
  m_frame.UpdateCmdUI(&state);
  pAction->setEnabled(state.m_bEnabled);
  if (state.m_nCheck != 0) pAction->setCheckable(true);
  if (pAction->isCheckable()) pAction->setChecked(state.m_nCheck != 0);
  return state.m_strText;
}

void CQtMainWindow::UpdateToolBars() {
  for (const auto& [nID, pAction] : m_toolBarActions) ApplyCmdUI(pAction, nID);
  // The macro pane shows its text while the document is in macro mode; the key
  // indicators follow the key events instead.
  if (QLabel* pMacroPane = IndicatorPane(ID_INDICATOR_MACRO)) {
    CCmdUI state(ID_INDICATOR_MACRO);
    m_frame.UpdateCmdUI(&state);
    pMacroPane->setText(state.m_bEnabled ? pMacroPane->property("indicatorText").toString() : QString());
  }
  if (QLabel* pZoomPane = IndicatorPane(ID_INDICATOR_ZOOM); pZoomPane != nullptr && m_pView != nullptr)
    pZoomPane->setText(QStringLiteral("%1 %").arg(m_pView->GetViewport().GetZoom()));
  ShowStepCount();
  m_frame.OnIdleUpdate();
}

void CQtMainWindow::ShowStepCount() {
  QLabel* pStepPane = IndicatorPane(ID_INDICATOR_STEPS);
  if (pStepPane == nullptr || m_pView == nullptr) return;
  pStepPane->setText(
      pStepPane->property("indicatorText").toString().arg(m_pView->Features().Simulator().StepsSinceReset()));
}

QLabel* CQtMainWindow::IndicatorPane(UINT nId) const {
  const auto it = m_indicators.find(nId);
  return it != m_indicators.end() ? it->second : nullptr;
}

// A menu item also takes the text its handler gives ("&Deshacer mover\tCtrl+Z").
void CQtMainWindow::UpdateMenu(QMenu* pMenu) {
  for (QAction* pAction : pMenu->actions()) {
    const UINT nID = CommandOf(pAction);
    if (nID == 0) continue;
    const std::string text = ApplyCmdUI(pAction, nID);
    if (!text.empty()) pAction->setText(Text(text));
  }
}

// ---------------------------------------------------------------------------
// The window.

void CQtMainWindow::SetWindowText(const std::string& caption) { setWindowTitle(Text(caption)); }

// Without a window manager a maximize request does nothing: the window then takes the
// screen's free area itself.
void CQtMainWindow::ShowMaximized() {
  if (const QScreen* pScreen = screen()) setGeometry(pScreen->availableGeometry());
  showMaximized();
}

void CQtMainWindow::DragAcceptFiles() { setAcceptDrops(true); }

void CQtMainWindow::ShowStatusMessage(const std::string& text) {
  if (m_pMessagePane == nullptr) return;
  m_pMessagePane->setText(Text(text));
  m_pMessageTimer->start(CStatusMessages::kShowMs);
}

void CQtMainWindow::DestroyWindow() {
  m_bDestroying = true;
  // Called from inside menu and close handlers: the window closes once they return.
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CQtMainWindow::closeEvent(QCloseEvent* pEvent) {
  if (m_bDestroying) {
    SaveTimingDockPlace();  // the panel's size, which the user may have dragged since
    pEvent->accept();
    return;
  }
  pEvent->ignore();
  RunGuarded([this] { m_frame.OnClose(); });
}

void CQtMainWindow::dragEnterEvent(QDragEnterEvent* pEvent) {
  if (pEvent->mimeData()->hasUrls()) pEvent->acceptProposedAction();
}

void CQtMainWindow::dropEvent(QDropEvent* pEvent) {
  std::vector<std::string> paths;
  for (const QUrl& url : pEvent->mimeData()->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  if (paths.empty()) return;
  pEvent->acceptProposedAction();
  // The open may show message boxes: it runs after the drop has ended.
  QTimer::singleShot(0, this, [this, paths] { RunGuarded([this, &paths] { m_frame.OnDropFiles(paths); }); });
}

bool CQtMainWindow::SwallowsViewerClosingClick(QEvent* pEvent) {
  // The window system may hand the activation to this window before or after the press:
  // a press that soon after the viewer left is the one that closed it.
  constexpr qint64 kLeavingClickMs = 500;
  switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!m_pViewer.isNull() && m_pViewer->isVisible()) {
        m_pViewer->close();
      } else if (!m_viewerLeft.isValid() || m_viewerLeft.elapsed() > kLeavingClickMs) {
        return false;
      }
      m_viewerLeft.invalidate();
      m_bSwallowRelease = true;
      return true;
    case QEvent::MouseButtonRelease:
      if (!m_bSwallowRelease) return false;
      m_bSwallowRelease = false;
      return true;
    default: return false;
  }
}

void CQtMainWindow::KeepBarsUpdated() {
  m_nIdleUpdatesLeft = kIdleUpdatesAfterInput;
  if (m_pIdleTimer != nullptr && !m_pIdleTimer->isActive()) m_pIdleTimer->start(kIdleUpdateMs);
}

bool CQtMainWindow::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (IsInput(pEvent->type())) KeepBarsUpdated();
  if (pWatched == m_pViewWidget && SwallowsViewerClosingClick(pEvent)) return true;
  if (pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::KeyRelease) UpdateIndicators(pEvent);
  return QMainWindow::eventFilter(pWatched, pEvent);
}

// ---------------------------------------------------------------------------
// The timing diagram's dock.

namespace {
const char* const kTimingShownKey = "cronograma/panel_visible";
const char* const kTimingFloatingKey = "cronograma/panel_flotante";
const char* const kTimingAreaKey = "cronograma/panel_zona";
const char* const kTimingGeometryKey = "cronograma/panel_geometria";
// The docked panel's height (its width when docked left or right).
const char* const kTimingExtentKey = "cronograma/panel_alto";
// Docked for the first time, the panel takes a quarter of the window, and never less
// than the ruler and this many rows.
constexpr int kTimingDefaultRows = 6;

bool IsBeside(Qt::DockWidgetArea area) { return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea; }
}  // namespace

void CQtMainWindow::ShowFace(const std::string& face) {
  if (m_pFontToolBar != nullptr) m_pFontToolBar->ShowFace(face);
}

void CQtMainWindow::OpenMacroViewer(CMacroSymbol& macro) {
  if (!m_pViewer.isNull()) m_pViewer->close();
  m_pViewer = CQtMacroPopup::Open(this, *m_pView, macro, m_pViewWidget);
  if (!m_pViewer.isNull()) m_pViewer->m_onLeft = [this] { m_viewerLeft.start(); };
}

bool CQtMainWindow::IsPanelShown() const { return !m_pTimingDock->isHidden(); }

void CQtMainWindow::ShowPanel(bool bShow) {
  if (!bShow) SaveTimingDockPlace();  // its size, while it still shows
  m_pTimingDock->setVisible(bShow);
  SaveTimingDockPlace();
}

void CQtMainWindow::OnTimingChanged() {
  if (!m_pTimingDock->isHidden()) m_pTimingDock->Panel()->update();
}

void CQtMainWindow::CreateTimingDock() {
  m_pSettings = std::make_unique<CQtSettingsStore>();
  m_pTiming = std::make_unique<CTimingDiagram>(m_doc);
  m_pTiming->SetShellServices(&m_app.GetShell());
  m_pTiming->SetSettings(m_pSettings.get());
  m_pTimingDock = new CQtTimingDock(*m_pTiming, this);
  addDockWidget(Qt::BottomDockWidgetArea, m_pTimingDock);
  m_pTimingDock->hide();
  m_pTiming->SetPanelWindow(this);
  m_pTiming->ListenTo(&m_pView->Features().Simulator().GetClock());
  m_pView->Features().Probes().SetTimingDiagram(m_pTiming.get());
  // Rows arranged while the circuit differed from its file are kept once it is saved.
  m_doc.AddSavedListener([this] { m_pTiming->SaveLayout(); });
  RestoreTimingDockPlace();
  // Qt would dock it at its minimum height; it is sized once it first shows in a run.
  connect(m_pTimingDock, &QDockWidget::visibilityChanged, this, [this](bool bVisible) {
    if (bVisible && !m_bTimingDockSized) QTimer::singleShot(0, this, [this] { SizeTimingDock(); });
  });
  // Told from inside the close event, while the dock still shows: its size now, that it
  // is hidden once the close is done.
  connect(m_pTimingDock, &CQtTimingDock::ClosedByUser, this, [this] {
    SaveTimingDockPlace();
    QTimer::singleShot(0, this, [this] { SaveTimingDockPlace(); });
  });
  connect(m_pTimingDock, &QDockWidget::topLevelChanged, this, [this] { SaveTimingDockPlace(); });
  connect(m_pTimingDock, &QDockWidget::dockLocationChanged, this, [this] { SaveTimingDockPlace(); });
}

// Where the dock stands and whether it shows, kept for the next run.
void CQtMainWindow::SaveTimingDockPlace() const {
  CQtSettingsStore& settings = *m_pSettings;
  settings.SetValue(QLatin1String(kTimingShownKey), !m_pTimingDock->isHidden());
  settings.SetValue(QLatin1String(kTimingFloatingKey), m_pTimingDock->isFloating());
  settings.SetValue(QLatin1String(kTimingAreaKey), static_cast<int>(dockWidgetArea(m_pTimingDock)));
  settings.SetValue(QLatin1String(kTimingGeometryKey), m_pTimingDock->saveGeometry());
  // Only a size the panel was given counts: before that it stands at Qt's minimum.
  if (m_bTimingDockSized && !m_pTimingDock->isHidden() && !m_pTimingDock->isFloating()) {
    const bool bBeside = IsBeside(dockWidgetArea(m_pTimingDock));
    settings.SetValue(QLatin1String(kTimingExtentKey), bBeside ? m_pTimingDock->width() : m_pTimingDock->height());
  }
}

int CQtMainWindow::DefaultTimingDockExtent(bool bBeside) const {
  if (bBeside) return std::max(width() / 4, CTimingPanel::kNameWidth * 2);
  return std::max(height() / 4, CTimingPanel::kRulerHeight + kTimingDefaultRows * CTimingPanel::kRowHeight);
}

void CQtMainWindow::SizeTimingDock() {
  if (m_bTimingDockSized || m_pTimingDock->isHidden()) return;
  m_bTimingDockSized = true;
  if (m_pTimingDock->isFloating()) return;  // its remembered geometry holds
  const bool bBeside = IsBeside(dockWidgetArea(m_pTimingDock));
  int nExtent = m_pSettings->Value(QLatin1String(kTimingExtentKey), 0).toInt();
  if (nExtent <= 0) nExtent = DefaultTimingDockExtent(bBeside);
  resizeDocks({m_pTimingDock}, {nExtent}, bBeside ? Qt::Horizontal : Qt::Vertical);
}

void CQtMainWindow::RestoreTimingDockPlace() {
  const CQtSettingsStore& settings = *m_pSettings;
  const int nArea = settings.Value(QLatin1String(kTimingAreaKey), static_cast<int>(Qt::BottomDockWidgetArea)).toInt();
  if (nArea == Qt::LeftDockWidgetArea || nArea == Qt::RightDockWidgetArea || nArea == Qt::TopDockWidgetArea)
    addDockWidget(static_cast<Qt::DockWidgetArea>(nArea), m_pTimingDock);
  const bool bShown = settings.Value(QLatin1String(kTimingShownKey), false).toBool();
  if (settings.Value(QLatin1String(kTimingFloatingKey), false).toBool()) {
    m_pTimingDock->setFloating(true);
    m_pTimingDock->restoreGeometry(settings.Value(QLatin1String(kTimingGeometryKey)).toByteArray());
    // Shown before the main window is, a floating panel would open behind it and would
    // not belong to it: it shows once the window does, as the window's own, above it.
    if (bShown)
      QTimer::singleShot(0, m_pTimingDock, [pDock = m_pTimingDock] {
        pDock->show();
        pDock->raise();
      });
    return;
  }
  m_pTimingDock->setVisible(bShown);
}
