// The truth table of the analysis window as a Qt table model: one column per input, then
// one per output, one row per combination. Output cells show 0, 1, X or E; a click on one
// (ToggleCell) steps it 0 -> 1 -> X -> 0.
#pragma once

#include <QAbstractTableModel>

#include "model/function_table.h"

class CQtAnalysisTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CQtAnalysisTableModel(QObject* pParent = nullptr) : QAbstractTableModel(pParent) {}

  const CFunctionTable& Table() const { return m_table; }
  void SetTable(CFunctionTable table);
  // The next value of an output cell; false for an input column or outside the table.
  bool ToggleCell(const QModelIndex& index);
  // The output a column shows, or -1 for an input column.
  int OutputOfColumn(int nColumn) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int nRole) const override;
  QVariant headerData(int nSection, Qt::Orientation orientation, int nRole) const override;

 signals:
  void cellToggled(int nOutput);

 private:
  CFunctionTable m_table;
};
