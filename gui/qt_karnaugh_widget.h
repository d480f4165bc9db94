// The Karnaugh map of one output: its cells in Gray-code order with the inputs' values
// along the edges, and the groups of the minimised sum of products (or of the product of
// sums) drawn as coloured frames. A click on a cell steps its value as the table does.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "model/function_table.h"
#include "model/implicant.h"
#include "model/karnaugh_map.h"

class CQtKarnaughWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CQtKarnaughWidget(QWidget* pParent = nullptr);

  // The table and which output to show, with the groups to draw. A table of fewer than 2
  // or more than 6 inputs shows a note instead.
  void ShowOutput(const CFunctionTable* pTable, int nOutput, std::vector<CImplicant> groups);
  // The table row of the cell under a point of the widget, or -1.
  int64_t RowAt(QPoint point) const;
  // Where the cell of a table row stands (its centre), for tests and clicks.
  QPoint CellCentre(uint32_t nRow) const;

  QSize sizeHint() const override;

 signals:
  void cellClicked(quint64 nRow);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;

 private:
  static constexpr int kCell = 38;
  static constexpr int kMapGap = 30;

  const CFunctionTable* m_pTable = nullptr;
  int m_nOutput = 0;
  CKarnaughMap m_map{0};
  std::vector<CImplicant> m_groups;

  QPoint MapOrigin(int nMap) const;
  QString InputNames(int nFirst, int nCount) const;
};
