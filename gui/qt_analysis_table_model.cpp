/*
 * Serves a CFunctionTable to Qt's views and lets a click change its outputs. OutputOfColumn is the
 * one place that maps a column to an output, and the drawing, header and toggling code rely on its
 * -1 for the rest. A toggle writes to the table first and then tells the view and the window.
 */
#include "gui/qt_analysis_table_model.h"

#include <QBrush>
#include <QColor>

void CQtAnalysisTableModel::SetTable(CFunctionTable table) {
  // The view asks for the row and column counts again after endResetModel, so the table's shape
  // may change only between the two calls.
  beginResetModel();
  m_table = std::move(table);
  endResetModel();
}

int CQtAnalysisTableModel::OutputOfColumn(int nColumn) const {
  // With 3 inputs and 2 outputs, column 2 gives -1, column 3 gives 0, column 4 gives 1, and column
  // 5, past the end, gives -1 again.
  const int nOutput = nColumn - m_table.InputCount();
  return nOutput >= 0 && nOutput < m_table.OutputCount() ? nOutput : -1;
}

bool CQtAnalysisTableModel::ToggleCell(const QModelIndex& index) {
  const int nOutput = OutputOfColumn(index.column());
  if (!index.isValid() || nOutput < 0) return false;
  const uint64_t nRow = static_cast<uint64_t>(index.row());
  const TableCell cell = m_table.Cell(nRow, nOutput);
  // An E cell steps to 0 and so joins the cycle; no click brings E back.
  m_table.SetCell(nRow, nOutput, cell == CELL_0 ? CELL_1 : cell == CELL_1 ? CELL_X : CELL_0);
  emit dataChanged(index, index);
  // The cell is stored by now, as the window's handler minimises the output from this same table.
  emit cellToggled(nOutput);
  return true;
}

int CQtAnalysisTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table has no rows under a valid parent, and a table without columns reports no rows
  // whatever RowCount gives.
  if (parent.isValid() || m_table.OutputCount() + m_table.InputCount() == 0) return 0;
  return static_cast<int>(m_table.RowCount());
}

int CQtAnalysisTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_table.InputCount() + m_table.OutputCount();
}

QVariant CQtAnalysisTableModel::data(const QModelIndex& index, int nRole) const {
  if (!index.isValid()) return {};
  const uint64_t nRow = static_cast<uint64_t>(index.row());
  const int nOutput = OutputOfColumn(index.column());
  switch (nRole) {
    case Qt::DisplayRole:
      if (nOutput < 0) return QString(m_table.InputBit(nRow, index.column()) ? '1' : '0');
      return QString(CellCharacter(m_table.Cell(nRow, nOutput)));
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
      if (nOutput < 0) return QBrush(QColor(236, 236, 236));
      return {};
    case Qt::ForegroundRole:
      if (nOutput < 0) return {};
      switch (m_table.Cell(nRow, nOutput)) {
        case CELL_1: return QBrush(QColor(200, 0, 0));
        case CELL_0: return QBrush(QColor(0, 0, 200));
        case CELL_E: return QBrush(QColor(200, 100, 0));
        default: return QBrush(QColor(110, 110, 110));
      }
    default: return {};
  }
}

QVariant CQtAnalysisTableModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const {
  if (nRole != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return QString::number(nSection);
  if (nSection < m_table.InputCount()) return QString::fromStdString(m_table.Inputs()[static_cast<size_t>(nSection)]);
  const int nOutput = OutputOfColumn(nSection);
  return nOutput < 0 ? QVariant() : QString::fromStdString(m_table.Outputs()[static_cast<size_t>(nOutput)]);
}
