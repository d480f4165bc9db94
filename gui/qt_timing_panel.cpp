#include "gui/qt_timing_panel.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "editor/timing_diagram.h"
#include "platform/qt/qt_dc.h"

namespace {
POINT ToPoint(const QPointF& pt) { return POINT{static_cast<int>(pt.x()), static_cast<int>(pt.y())}; }
}  // namespace

CQtTimingWidget::CQtTimingWidget(CTimingDiagram& diagram, QWidget* pParent) : QWidget(pParent), m_diagram(diagram) {
  setObjectName(QStringLiteral("timingPanel"));
  setMinimumHeight(CTimingPanel::kRulerHeight + 3 * CTimingPanel::kRowHeight);
  setMouseTracking(false);
  setFocusPolicy(Qt::ClickFocus);
}

RECT CQtTimingWidget::ClientRect() const { return RECT{0, 0, width(), height()}; }

void CQtTimingWidget::paintEvent(QPaintEvent* /*pEvent*/) {
  if (width() <= 0 || height() <= 0) return;
  if (m_canvas.size() != size()) m_canvas = QImage(size(), QImage::Format_RGB32);
  {
    CQtDC dc(&m_canvas);
    m_diagram.SyncWithCircuit();
    m_diagram.m_panel.Paint(&dc, ClientRect());
  }
  QPainter painter(this);
  painter.drawImage(0, 0, m_canvas);
}

void CQtTimingWidget::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton) return;
  m_diagram.m_panel.OnLButtonDown(ClientRect(), ToPoint(pEvent->position()));
  update();
}

void CQtTimingWidget::mouseMoveEvent(QMouseEvent* pEvent) {
  if (!(pEvent->buttons() & Qt::LeftButton)) return;
  m_diagram.m_panel.OnMouseMove(ClientRect(), ToPoint(pEvent->position()));
  update();
}

void CQtTimingWidget::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() != Qt::LeftButton) return;
  const bool bMoving = m_diagram.m_panel.IsMovingRow();
  m_diagram.m_panel.OnLButtonUp(ClientRect(), ToPoint(pEvent->position()));
  if (bMoving) m_diagram.OnRowsMoved();
  update();
}

void CQtTimingWidget::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton && pEvent->position().x() < CTimingPanel::kNameWidth)
    BeginRename(static_cast<int>(pEvent->position().y()));
}

void CQtTimingWidget::BeginRename(int y) {
  const int nRow = m_diagram.m_panel.RowAt(ClientRect(), y);
  if (nRow < 0) return;
  delete m_pEditor;
  m_pEditor = new QLineEdit(this);
  m_pEditor->setObjectName(QStringLiteral("timingRowName"));
  m_pEditor->setText(QString::fromStdString(m_diagram.m_recorder.Row(static_cast<size_t>(nRow))->m_strName));
  const int nTop = (y - CTimingPanel::kRulerHeight) / CTimingPanel::kRowHeight * CTimingPanel::kRowHeight +
                   CTimingPanel::kRulerHeight;
  m_pEditor->setGeometry(0, nTop, CTimingPanel::kNameWidth, CTimingPanel::kRowHeight);
  m_pEditor->selectAll();
  const CTimingRow* pRow = m_diagram.m_recorder.Row(static_cast<size_t>(nRow));
  connect(m_pEditor, &QLineEdit::editingFinished, this, [this, pRow] {
    QLineEdit* pEditor = m_pEditor;
    if (pEditor == nullptr) return;
    m_pEditor = nullptr;
    // The row may have gone while the editor was open.
    const int nIndex = m_diagram.m_recorder.IndexOf(pRow);
    if (nIndex >= 0) m_diagram.RenameRow(static_cast<size_t>(nIndex), pEditor->text().trimmed().toStdString());
    pEditor->deleteLater();
    update();
  });
  m_pEditor->show();
  m_pEditor->setFocus();
}

void CQtTimingWidget::wheelEvent(QWheelEvent* pEvent) {
  m_diagram.m_panel.OnWheel(ClientRect(), pEvent->angleDelta().y(), pEvent->modifiers() & Qt::ControlModifier,
                            static_cast<int>(pEvent->position().x()));
  update();
  pEvent->accept();
}

void CQtTimingWidget::contextMenuEvent(QContextMenuEvent* pEvent) {
  QMenu menu(this);
  const int nRow = m_diagram.m_panel.RowAt(ClientRect(), pEvent->pos().y());
  if (nRow >= 0) {
    menu.addAction(QStringLiteral("Ocultar fila"), this,
                   [this, nRow] { m_diagram.SetRowHidden(static_cast<size_t>(nRow), true); });
  }
  QAction* pShowAll = menu.addAction(QStringLiteral("Mostrar todas las filas"), this, [this] {
    for (size_t i = 0; i < m_diagram.m_recorder.Rows().size(); ++i) m_diagram.SetRowHidden(i, false);
  });
  pShowAll->setEnabled(m_diagram.m_panel.ShownRowCount() < static_cast<int>(m_diagram.m_recorder.Rows().size()));
  menu.addSeparator();
  menu.addAction(QStringLiteral("Borrar cronograma"), this, [this] { m_diagram.OnClearHistory(); });
  menu.exec(pEvent->globalPos());
  update();
}

CQtTimingDock::CQtTimingDock(CTimingDiagram& diagram, QWidget* pParent)
    : QDockWidget(QStringLiteral("Cronograma"), pParent), m_pPanel(new CQtTimingWidget(diagram, this)) {
  setObjectName(QStringLiteral("timingDock"));
  setAllowedAreas(Qt::AllDockWidgetAreas);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  setWidget(m_pPanel);
}

void CQtTimingDock::closeEvent(QCloseEvent* pEvent) {
  QDockWidget::closeEvent(pEvent);
  emit ClosedByUser();
}
