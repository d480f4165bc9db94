// The timing diagram's window: a dock below the canvas holding the panel's widget, which
// paints CTimingPanel through a CQtDC and hands it the mouse and the wheel. A double click
// on a name opens an editor to rename the row (Enter or a click elsewhere gives the row the
// name, Escape leaves it as it was); the context menu hides a row, shows the hidden ones
// again and clears the history. A vertical scroll bar at the right edge appears while the
// rows do not fit and moves them with the panel's wheel.
#pragma once

#include <QDockWidget>
#include <QImage>
#include <QWidget>

#include "platform/geometry.h"
#include "platform/qt/qt_dc.h"

class CTimingDiagram;
class CTimingRow;
class QLineEdit;
class QScrollBar;

class CQtTimingWidget : public QWidget {
  Q_OBJECT

 public:
  CQtTimingWidget(CTimingDiagram& diagram, QWidget* pParent = nullptr);
  const QImage& Canvas() const { return m_canvas; }
  // Starts renaming the shown row under y (a double click on its name).
  void BeginRename(int y);
  QScrollBar* RowScrollBar() const { return m_pRowBar; }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  // The panel's part of the widget: all of it but the scroll bar when that shows.
  RECT ClientRect() const;
  // Shows the bar while the rows do not fit and sets its range and position from the panel.
  void SyncRowBar();
  // Keeps the rename editor over its row as the rows scroll.
  void PlaceEditor();
  // Closes the rename editor; with bApply the row takes the name typed in it.
  void EndRename(bool bApply);
  CTimingDiagram& m_diagram;
  QImage m_canvas;
  CQtTextCache m_textCache;  // the row names and values, laid out once
  QLineEdit* m_pEditor = nullptr;
  const CTimingRow* m_pEditedRow = nullptr;  // the recorder row the editor renames
  QScrollBar* m_pRowBar;
};

class CQtTimingDock : public QDockWidget {
  Q_OBJECT

 public:
  CQtTimingDock(CTimingDiagram& diagram, QWidget* pParent = nullptr);
  CQtTimingWidget* Panel() const { return m_pPanel; }

 signals:
  // The dock's own close button hid it (not the main window closing).
  void ClosedByUser();

 protected:
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  CQtTimingWidget* m_pPanel;
};
