/*
 * Paints the Karnaugh map of one output, split into several grids when the inputs need it, and
 * turns a left click into the number of a table row. ShowOutput sets the table, output and groups
 * that everything else reads. MapOrigin fixes where each grid lies for painting, hit testing and
 * CellCentre alike, and sizeHint repeats its spacing, so the two must change together. The widget
 * never alters the table: it emits cellClicked and leaves the change to the receiver.
 */
#include "gui/qt_karnaugh_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "resources/analysis_texts.h"

namespace {

// The groups' colours, in turn.
const QColor kGroupColors[] = {QColor(220, 40, 40),  QColor(30, 140, 30), QColor(30, 80, 220), QColor(200, 120, 0),
                               QColor(150, 40, 170), QColor(0, 150, 160), QColor(120, 90, 40), QColor(230, 60, 150)};

// Room for the inputs' names and values left of and above each map.
constexpr int kLeftMargin = 70;
// Three strips of text share this height, measured up from the grid: the map's code from 56 to 38,
// the column inputs' names from 40 to 22 and the column codes from 20 to 2.
constexpr int kTopMargin = 58;

}  // namespace

CQtKarnaughWidget::CQtKarnaughWidget(QWidget* pParent) : QWidget(pParent) {
  setObjectName(QStringLiteral("karnaughMap"));
  setMinimumSize(240, 180);
}

// Keeps the pointer, not a copy, so the table must stay alive until another call replaces it; null
// leaves the widget blank. The size hint depends on the number of inputs, hence updateGeometry as
// well as update.
void CQtKarnaughWidget::ShowOutput(const CFunctionTable* pTable, int nOutput, std::vector<CImplicant> groups) {
  m_pTable = pTable;
  m_nOutput = nOutput;
  m_map = CKarnaughMap(pTable ? pTable->InputCount() : 0);
  m_groups = std::move(groups);
  updateGeometry();
  update();
}

QSize CQtKarnaughWidget::sizeHint() const {
  if (!m_map.IsValid()) return {320, 200};
  // Rounds up so that a part-filled last row still gets its height: 3 maps in 2 columns give (3 +
  // 2 - 1) / 2 = 2 rows.
  const int nMapRows = (m_map.MapCount() + m_map.MapColumns() - 1) / m_map.MapColumns();
  return {m_map.MapColumns() * (kLeftMargin + m_map.Columns() * kCell + kMapGap) + 10,
          nMapRows * (kTopMargin + m_map.Rows() * kCell + kMapGap) + 10};
}

// The top left corner of the map's first cell, past the margins. Maps fill row by row: with 2
// columns, map 3 lands in column 1, row 1.
QPoint CQtKarnaughWidget::MapOrigin(int nMap) const {
  const int nColumn = nMap % m_map.MapColumns();
  const int nRow = nMap / m_map.MapColumns();
  return {10 + nColumn * (kLeftMargin + m_map.Columns() * kCell + kMapGap) + kLeftMargin,
          10 + nRow * (kTopMargin + m_map.Rows() * kCell + kMapGap) + kTopMargin};
}

// Indexes the table unchecked, so callers need a table set and a range within its inputs. A count
// of 0 gives an empty string.
QString CQtKarnaughWidget::InputNames(int nFirst, int nCount) const {
  QStringList names;
  for (int i = nFirst; i < nFirst + nCount; ++i)
    names << QString::fromStdString(m_pTable->Inputs()[static_cast<size_t>(i)]);
  return names.join(QStringLiteral(" "));
}

// Searches the cells for the one whose TableRow matches, the reverse of RowAt; (-1, -1) when none
// does.
QPoint CQtKarnaughWidget::CellCentre(uint32_t nRow) const {
  for (int m = 0; m < m_map.MapCount(); ++m)
    for (int r = 0; r < m_map.Rows(); ++r)
      for (int c = 0; c < m_map.Columns(); ++c)
        if (m_map.TableRow(m, r, c) == nRow) return MapOrigin(m) + QPoint(c * kCell + kCell / 2, r * kCell + kCell / 2);
  return {-1, -1};
}

int64_t CQtKarnaughWidget::RowAt(QPoint point) const {
  if (!m_pTable || !m_map.IsValid()) return -1;
  for (int m = 0; m < m_map.MapCount(); ++m) {
    const QPoint d = point - MapOrigin(m);
    // Must come before the division, which truncates towards zero: an offset of -1 would give cell
    // 0, and a click in the margin would count as a hit.
    if (d.x() < 0 || d.y() < 0) continue;
    const int c = d.x() / kCell, r = d.y() / kCell;
    if (c < m_map.Columns() && r < m_map.Rows()) return m_map.TableRow(m, r, c);
  }
  return -1;
}

void CQtKarnaughWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // The output number may be left over from a table with more outputs; then only the white
  // background is drawn.
  if (!m_pTable || m_nOutput >= m_pTable->OutputCount()) return;
  if (!m_map.IsValid()) {
    painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromUtf8(analysis_text::kMapNeeds.c_str()));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  QFont font = painter.font();
  const QFont plain = font;
  const QString rowNames = InputNames(m_map.FirstRowInput(), m_map.RowInputs());
  const QString columnNames = InputNames(m_map.FirstColumnInput(), m_map.ColumnInputs());
  for (int m = 0; m < m_map.MapCount(); ++m) {
    const QPoint origin = MapOrigin(m);
    const QRect grid(origin, QSize(m_map.Columns() * kCell, m_map.Rows() * kCell));
    // The previous map's cells left a grey or coloured pen and the larger font, so both are set
    // again for each map.
    painter.setPen(Qt::black);
    painter.setFont(plain);
    if (m_map.MapInputs() > 0) {
      QStringList parts;
      const std::string strCode = m_map.MapCode(m);
      // Character i of the code belongs to table input i, so the inputs that tell the maps apart
      // are the table's first ones. With inputs A and B, code "10" reads "A = 1, B = 0".
      for (int i = 0; i < m_map.MapInputs(); ++i)
        parts << QString::fromStdString(m_pTable->Inputs()[static_cast<size_t>(i)]) + QStringLiteral(" = ") +
                     QChar(strCode[static_cast<size_t>(i)]);
      painter.drawText(QRect(grid.left(), grid.top() - 56, grid.width(), 18), Qt::AlignCenter,
                       parts.join(QStringLiteral(", ")));
    }
    // The inputs' names in the corner, their values along the edges.
    painter.drawText(QRect(grid.left() - kLeftMargin, grid.top() - 22, kLeftMargin - 4, 20),
                     Qt::AlignRight | Qt::AlignVCenter, rowNames);
    painter.drawText(QRect(grid.left() - 20, grid.top() - kTopMargin + 18, grid.width() + 20, 18), Qt::AlignCenter,
                     columnNames);
    for (int c = 0; c < m_map.Columns(); ++c)
      painter.drawText(QRect(grid.left() + c * kCell, grid.top() - 20, kCell, 18), Qt::AlignCenter,
                       QString::fromStdString(m_map.ColumnCode(c)));
    for (int r = 0; r < m_map.Rows(); ++r)
      painter.drawText(QRect(grid.left() - 40, grid.top() + r * kCell, 36, kCell), Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromStdString(m_map.RowCode(r)));
    QFont big = plain;
    big.setPointSizeF(plain.pointSizeF() * 1.3);
    painter.setFont(big);
    for (int r = 0; r < m_map.Rows(); ++r)
      for (int c = 0; c < m_map.Columns(); ++c) {
        const QRect cell(grid.left() + c * kCell, grid.top() + r * kCell, kCell, kCell);
        // Read from the table at every paint, so a changed cell shows after a plain repaint, while
        // the groups stay as ShowOutput last received them.
        const TableCell value = m_pTable->Cell(m_map.TableRow(m, r, c), m_nOutput);
        painter.setPen(QColor(150, 150, 150));
        painter.drawRect(cell);
        painter.setPen(value == CELL_1   ? QColor(200, 0, 0)
                       : value == CELL_0 ? QColor(0, 0, 200)
                                         : QColor(110, 110, 110));
        painter.drawText(cell, Qt::AlignCenter, QString(CellCharacter(value)));
      }
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(grid);
  }
  // Each group a frame of its own colour, set in by its number so that overlapping
  // groups stay apart.
  for (size_t g = 0; g < m_groups.size(); ++g) {
    const QColor color = kGroupColors[g % std::size(kGroupColors)];
    // Insets run 3, 5, 7, 9 and then start again. Group 4 is back at 3 but has another colour;
    // group 8 is the first to repeat both colour and inset of group 0.
    const int nInset = 3 + static_cast<int>(g % 4) * 2;
    // One group can come as several rectangles, each naming its own map; all get the same colour
    // and inset, which marks them as one group.
    for (const CMapRect& piece : m_map.GroupRects(m_groups[g])) {
      const QPoint origin = MapOrigin(piece.m_nMap);
      const QRect frame(origin.x() + piece.m_nColumn * kCell + nInset, origin.y() + piece.m_nRow * kCell + nInset,
                        piece.m_nColumns * kCell - 2 * nInset, piece.m_nRows * kCell - 2 * nInset);
      QColor fill = color;
      // Groups are painted over the cell values, so the fill is nearly transparent to keep the
      // digits readable.
      fill.setAlpha(28);
      painter.setBrush(fill);
      painter.setPen(QPen(color, 2));
      painter.drawRoundedRect(frame, 9, 9);
    }
  }
}

void CQtKarnaughWidget::mousePressEvent(QMouseEvent* pEvent) {
  const int64_t nRow = RowAt(pEvent->position().toPoint());
  // The test for -1 must precede the cast, which would turn it into a huge row number.
  if (nRow >= 0 && pEvent->button() == Qt::LeftButton) emit cellClicked(static_cast<quint64>(nRow));
}
