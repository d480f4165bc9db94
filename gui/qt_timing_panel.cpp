/*
 * Shows a timing diagram in a dock and turns Qt's events into calls on the diagram's panel. Mouse,
 * wheel and scroll bar change the panel's state and ask for a repaint; painting first syncs the
 * diagram with the circuit, then the scroll bar with the rows, and only then draws. ClientRect()
 * is the area that painting and hit testing share, so both agree on where a row lies. A rename
 * runs in a line edit laid over the row, opened by BeginRename() and closed in one place,
 * EndRename().
 */
#include "gui/qt_timing_panel.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "editor/timing_diagram.h"
#include "model/circuit_signals.h"
#include "platform/qt/qt_dc.h"
#include "resources/string_table.h"
#include "resources/text_ids.h"

namespace {
// Drops the fraction, so a position of 12.9 counts as pixel 12.
POINT ToPoint(const QPointF& pt) { return POINT{static_cast<int>(pt.x()), static_cast<int>(pt.y())}; }
}  // namespace

CQtTimingWidget::CQtTimingWidget(CTimingDiagram& diagram, QWidget* pParent)
    : QWidget(pParent), m_diagram(diagram), m_pRowBar(new QScrollBar(Qt::Vertical, this)) {
  setObjectName(QStringLiteral("timingPanel"));
  setMinimumHeight(CTimingPanel::kRulerHeight + 3 * CTimingPanel::kRowHeight);
  // Without tracking, Qt sends move events only while a button is held, which is all that dragging
  // needs.
  setMouseTracking(false);
  setFocusPolicy(Qt::ClickFocus);
  m_pRowBar->setObjectName(QStringLiteral("timingRowBar"));
  m_pRowBar->setSingleStep(1);
  m_pRowBar->hide();
  // Runs when the user moves the bar. SyncRowBar() sets the bar with its signals blocked, so a
  // position that came from the panel is not sent back to it.
  connect(m_pRowBar, &QScrollBar::valueChanged, this, [this](int nValue) {
    m_diagram.Panel().ScrollRowsTo(ClientRect(), nValue);
    PlaceEditor();
    update();
  });
}

RECT CQtTimingWidget::ClientRect() const {
  // isVisibleTo() asks whether the bar would show if this widget did, so the answer is right even
  // before the window is on screen. With a 16 pixel bar in a widget 600 wide, the panel ends at
  // 584.
  return RECT{0, 0, m_pRowBar->isVisibleTo(this) ? m_pRowBar->x() : width(), height()};
}

void CQtTimingWidget::SyncRowBar() {
  const int nBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pRowBar);
  m_pRowBar->setGeometry(width() - nBarWidth, 0, nBarWidth, height());
  const CTimingPanel& panel = m_diagram.Panel();
  // Always measured as though the bar were showing, so the decision to show it doesn't depend on
  // whether it shows now and cannot flip back and forth.
  const RECT rcPanel{0, 0, width() - nBarWidth, height()};
  const int nLast = panel.LastFirstRow(rcPanel);
  const QSignalBlocker blocker(m_pRowBar);  // the panel already stands where the bar is put
  // The range goes in before the value because setValue() clamps to the current range: with an old
  // range of 0 to 2, a first row of 5 would end up as 2.
  m_pRowBar->setRange(0, nLast);
  m_pRowBar->setPageStep(std::max(1, panel.RowsThatFit(rcPanel)));
  m_pRowBar->setValue(panel.FirstRow(rcPanel));
  // Without the bar the panel is wider, never shorter: rows that fit beside it fit without.
  m_pRowBar->setVisible(nLast > 0);
}

void CQtTimingWidget::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  SyncRowBar();
}

void CQtTimingWidget::paintEvent(QPaintEvent* /*pEvent*/) {
  if (width() <= 0 || height() <= 0) return;
  // The canvas is kept between paints and made anew only when the widget's size has changed.
  if (m_canvas.size() != size()) m_canvas = QImage(size(), QImage::Format_RGB32);
  {
    CQtDC dc(&m_canvas, &m_textCache);
    m_diagram.SyncWithCircuit();  // rows may have come or gone: the bar follows them
    SyncRowBar();
    // ClientRect() is asked for after SyncRowBar(), since the bar may just have appeared or gone
    // and changed the panel's width.
    m_diagram.Panel().Paint(&dc, ClientRect());
  }
  QPainter painter(this);
  painter.drawImage(0, 0, m_canvas);
}

void CQtTimingWidget::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton) return;
  m_diagram.Panel().OnLButtonDown(ClientRect(), ToPoint(pEvent->position()));
  update();
}

void CQtTimingWidget::mouseMoveEvent(QMouseEvent* pEvent) {
  // A move event has no button of its own, so the held buttons are tested here, where press and
  // release test the one that changed.
  if (!(pEvent->buttons() & Qt::LeftButton)) return;
  m_diagram.Panel().OnMouseMove(ClientRect(), ToPoint(pEvent->position()));
  update();
}

void CQtTimingWidget::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton) return;
  // Asked before the release is passed on, while the panel still knows that a row is being
  // dragged; the diagram is told of the new order only once the panel has handled the release.
  const bool bMoving = m_diagram.Panel().IsMovingRow();
  m_diagram.Panel().OnLButtonUp(ClientRect(), ToPoint(pEvent->position()));
  if (bMoving) m_diagram.OnRowsMoved();
  update();
}

void CQtTimingWidget::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton && pEvent->position().x() < CTimingPanel::kNameWidth)
    BeginRename(static_cast<int>(pEvent->position().y()));
}

void CQtTimingWidget::BeginRename(int y) {
  // The row number indexes the recorder's rows, as its use below shows; a negative one means there
  // is no row at that height.
  const int nRow = m_diagram.Panel().RowAt(ClientRect(), y);
  if (nRow < 0) return;
  delete m_pEditor;
  m_pEditor = new QLineEdit(this);
  m_pEditor->setObjectName(QStringLiteral("timingRowName"));
  // A signal's name: letters, digits, "_", "." and "-", at most 31 of them (blanks
  // around them go).
  m_pEditor->setMaxLength(static_cast<int>(kMaxSignalNameLength));
  m_pEditor->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*[A-Za-z0-9_.\\-]*\\s*")), m_pEditor));
  // The row is remembered by its address, not its number, because rows can be moved, added or
  // removed while the editor is open.
  m_pEditedRow = m_diagram.Recorder().Row(static_cast<size_t>(nRow));
  m_pEditor->setText(QString::fromStdString(m_pEditedRow->m_strName));
  PlaceEditor();
  m_pEditor->selectAll();
  // Enter, or the focus going elsewhere (a click on the waves or the canvas), ends it.
  QLineEdit* pEditor = m_pEditor;
  // The signal can come more than once for one editor, for instance on Enter and again when the
  // focus leaves. The captured pointer lets only the editor still in use end the rename.
  connect(m_pEditor, &QLineEdit::editingFinished, this, [this, pEditor] {
    if (m_pEditor == pEditor) EndRename(true);
  });
  // A line edit lets Escape go to its parent: here it takes the editor away unused.
  m_pEditor->installEventFilter(this);
  m_pEditor->show();
  m_pEditor->setFocus();
}

bool CQtTimingWidget::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pEditor && pEvent->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) {
    EndRename(false);
    // Returning true keeps Escape from the line edit and from whatever it would pass the key on
    // to.
    return true;
  }
  return QWidget::eventFilter(pWatched, pEvent);
}

void CQtTimingWidget::EndRename(bool bApply) {
  QLineEdit* pEditor = m_pEditor;
  const CTimingRow* pRow = m_pEditedRow;
  if (pEditor == nullptr) return;
  // Cleared before anything else, because hiding the editor or moving the focus below can emit
  // editingFinished again; that signal then finds no current editor and does nothing.
  m_pEditor = nullptr;
  m_pEditedRow = nullptr;
  // The row may have gone while the editor was open.
  const int nIndex = m_diagram.Recorder().IndexOf(pRow);
  // A name another row has, or none, is refused and the row keeps its own.
  if (bApply && nIndex >= 0) {
    const std::string strName = pEditor->text().trimmed().toStdString();
    // Compared before the rename, which may change the row's name. Typing "clk " over "clk" trims
    // to the same name, so a refusal of it stays silent.
    const bool bUnchanged = strName == pRow->m_strName;
    if (!m_diagram.RenameRow(static_cast<size_t>(nIndex), strName) && !bUnchanged) QApplication::beep();
  }
  // The keys come back to the panel rather than to wherever Qt would send them next.
  if (pEditor->hasFocus()) setFocus(Qt::OtherFocusReason);
  pEditor->hide();
  // Deletion waits for the event loop because this can run inside the editor's own signal or key
  // event.
  pEditor->deleteLater();
  update();
}

// The editor is moved above the top edge rather than hidden: hiding it would take its focus, and
// losing the focus ends the rename.
void CQtTimingWidget::PlaceEditor() {
  if (m_pEditor == nullptr) return;
  const int nIndex = m_diagram.Recorder().IndexOf(m_pEditedRow);
  const int nTop = m_diagram.Panel().RowTop(ClientRect(), nIndex);
  // Scrolled out of the panel, the editor waits out of sight with what was typed.
  m_pEditor->setGeometry(0, nTop < 0 ? -CTimingPanel::kRowHeight : nTop, CTimingPanel::kNameWidth,
                         CTimingPanel::kRowHeight);
}

void CQtTimingWidget::wheelEvent(QWheelEvent* pEvent) {
  const bool bShift = pEvent->modifiers() & Qt::ShiftModifier;
  // Some platforms turn Shift+wheel into a sideways wheel.
  const int nDelta = pEvent->angleDelta().y() != 0 || !bShift ? pEvent->angleDelta().y() : pEvent->angleDelta().x();
  m_diagram.Panel().OnWheel(ClientRect(), nDelta, pEvent->modifiers() & Qt::ControlModifier,
                            static_cast<int>(pEvent->position().x()), bShift);
  // The wheel may have scrolled the rows, so the bar and the open editor are brought to where the
  // rows now stand.
  SyncRowBar();
  PlaceEditor();
  update();
  pEvent->accept();
}

void CQtTimingWidget::contextMenuEvent(QContextMenuEvent* pEvent) {
  QMenu menu(this);
  const int nRow = m_diagram.Panel().RowAt(ClientRect(), pEvent->pos().y());
  if (nRow >= 0) {
    menu.addAction(QString::fromUtf8(LoadResourceString(IDS_TIMING_HIDE_ROW)), this,
                   [this, nRow] { m_diagram.SetRowHidden(static_cast<size_t>(nRow), true); });
  }
  QAction* pShowAll = menu.addAction(QString::fromUtf8(LoadResourceString(IDS_TIMING_SHOW_ALL_ROWS)), this, [this] {
    for (size_t i = 0; i < m_diagram.Recorder().Rows().size(); ++i) m_diagram.SetRowHidden(i, false);
  });
  // Available only when a row is hidden: 3 shown of 5 recorded enables it, 5 of 5 does not.
  pShowAll->setEnabled(m_diagram.Panel().ShownRowCount() < static_cast<int>(m_diagram.Recorder().Rows().size()));
  menu.addSeparator();
  menu.addAction(QString::fromUtf8(LoadResourceString(IDS_TIMING_CLEAR)), this, [this] { m_diagram.OnClearHistory(); });
  // exec() returns once the menu has closed, so the menu can live on the stack and the row number
  // is taken before it opens.
  menu.exec(pEvent->globalPos());
  update();
}

CQtTimingDock::CQtTimingDock(CTimingDiagram& diagram, QWidget* pParent)
    : QDockWidget(QString::fromUtf8(LoadResourceString(IDS_TIMING_DOCK_TITLE)), pParent),
      m_pPanel(new CQtTimingWidget(diagram, this)) {
  // QMainWindow's saveState() and restoreState() recognise docks by object name, so changing it
  // would lose a saved position.
  setObjectName(QStringLiteral("timingDock"));
  setAllowedAreas(Qt::AllDockWidgetAreas);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  setWidget(m_pPanel);
}

// Hiding the dock with hide() or setVisible(false) sends no close event, so ClosedByUser() is not
// emitted then.
void CQtTimingDock::closeEvent(QCloseEvent* pEvent) {
  QDockWidget::closeEvent(pEvent);
  emit ClosedByUser();
}
