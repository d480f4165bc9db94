// Cursors and icons (alpha pictures) and the About box logos.
#include <QPainterPath>
#include <QPolygonF>

#include "resources/cursor_table.h"
#include "resources/generator/picture_canvas.h"
#include "resources/generator/pictures.h"
#include "resources/ids.h"

namespace picgen {
namespace {

const QColor kHalo(255, 255, 255);
const QColor kInk(0, 0, 0);
const QColor kNavy(28, 58, 118);
const QColor kHeather(128, 44, 128);

// Round caps and joins let a stroke grow evenly in every direction, past its open ends too, so the
// wider white pass in HaloStroke leaves a rim around the whole line and not just along its sides.
QPen RoundPen(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Strokes a path twice, wide in white and then narrow in colour, so that a cursor
// stays visible on any background.
void HaloStroke(QPainter& p, const QPainterPath& path, const QColor& colour, double width) {
  p.setBrush(Qt::NoBrush);
  // The extra 2.5 leaves 1.25 pixels of white on each side: a 3.2 wide red line lies on a 5.7 wide
  // white one. White goes first, or it would cover the colour.
  p.setPen(RoundPen(kHalo, width + 2.5));
  p.drawPath(path);
  p.setPen(RoundPen(colour, width));
  p.drawPath(path);
}

// The head points right whatever the caller draws: its base lies length to the left of the tip and
// is twice halfWidth tall. A tip at (20, 16) with 6 and 4 gives base corners (14, 12) and (14,
// 20).
QPainterPath ArrowHead(QPointF tip, double length, double halfWidth) {
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip.x() - length, tip.y() - halfWidth);
  head.lineTo(tip.x() - length, tip.y() + halfWidth);
  head.closeSubpath();
  return head;
}

void DrawContactDot(QPainter& p, QPointF centre) {
  p.setPen(QPen(kHalo, 1.5));
  p.setBrush(kInk);
  p.drawEllipse(centre, 4.2, 4.2);
}

// The table holds whole pixel indexes, and pixel n covers n to n + 1, so adding 0.5 gives its
// centre: index 16 becomes 16.5. An id without an entry gets the middle of a 32 by 32 picture
// rather than an error.
QPointF HotSpot(UINT nId) {
  const CURSORDEF* def = FindCursorResource(nId);
  return def ? QPointF(def->ptHotSpot.x + 0.5, def->ptHotSpot.y + 0.5) : QPointF(16.5, 16.5);
}

QImage DrawForbidden() {
  QImage image = NewSurface(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c = HotSpot(IDC_CURSOR_FORBIDDEN);
  constexpr double r = 10.5;
  QPainterPath sign;
  sign.addEllipse(c, r, r);
  // 0.7071 is the cosine of 45 degrees, so the slash ends on the ring's centre line: with r =
  // 10.5, d is about 7.42. Ring and slash share one path so that the slash's white rim does not
  // cut through the red ring.
  const double d = r * 0.7071;
  sign.moveTo(c.x() - d, c.y() - d);
  sign.lineTo(c.x() + d, c.y() + d);
  HaloStroke(p, sign, QColor(210, 0, 0), 3.2);
  p.end();
  return image;
}

QImage DrawDeleteCross() {
  QImage image = NewSurface(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c = HotSpot(IDC_CURSOR_DELETE);
  QPainterPath cross;
  cross.moveTo(c.x() - 8, c.y() - 8);
  cross.lineTo(c.x() + 8, c.y() + 8);
  cross.moveTo(c.x() + 8, c.y() - 8);
  cross.lineTo(c.x() - 8, c.y() + 8);
  HaloStroke(p, cross, kInk, 3.0);
  p.end();
  return image;
}

QImage DrawLinkCursor(bool bFromOutput) {
  QImage image = NewSurface(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c = HotSpot(bFromOutput ? IDC_CURSOR_LINK_FROM : IDC_CURSOR_LINK_TO);
  // Leaving the dot to the right, or coming from the left into it.
  const double x0 = bFromOutput ? c.x() + 5 : c.x() - 15;
  // Measured from the hot spot, the outgoing arrow runs from +5 to +14 and the incoming one from
  // -15 to -6. Anything past the 32-pixel surface is cut off, so a moved hot spot needs room on
  // that side.
  const double x1 = bFromOutput ? c.x() + 14 : c.x() - 6;
  QPainterPath shaft;
  shaft.moveTo(x0, c.y());
  // The shaft stops 3 pixels short of the point. Its white stroke is 4.5 wide, so the round cap
  // reaches 2.25 further, still behind the tip, and the head painted next covers the joint.
  shaft.lineTo(x1 - 3, c.y());
  HaloStroke(p, shaft, kInk, 2.0);
  const QPainterPath head = ArrowHead(QPointF(x1, c.y()), 6, 4);
  p.setPen(RoundPen(kHalo, 2.0));
  p.setBrush(kHalo);
  p.drawPath(head);
  p.setPen(RoundPen(kInk, 0.8));
  p.setBrush(kInk);
  p.drawPath(head);
  DrawContactDot(p, c);
  p.end();
  return image;
}

QImage DrawCopyArrow() {
  QImage image = NewSurface(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Takes back the half pixel HotSpot adds, which puts the tip on the upper left corner of the hot
  // spot's pixel instead of its centre.
  const QPointF tip = HotSpot(IDC_CURSOR_COPY) - QPointF(0.5, 0.5);
  // The familiar pointer, its tip on the hot spot.
  const QPolygonF arrow({{0, 0}, {0, 16}, {4, 12.5}, {7, 19}, {9.5, 18}, {6.5, 11.5}, {11.5, 11.5}});
  p.setPen(QPen(kInk, 1.0));
  p.setBrush(kHalo);
  p.drawPolygon(arrow.translated(tip));
  // The small plus sign of a copy.
  const QRectF box(tip.x() + 12, tip.y() + 13, 11, 11);
  p.setPen(QPen(kInk, 1.0));
  p.setBrush(kHalo);
  p.drawRect(box);
  p.setPen(QPen(kInk, 1.6));
  p.drawLine(QPointF(box.center().x(), box.top() + 2.5), QPointF(box.center().x(), box.bottom() - 2.5));
  p.drawLine(QPointF(box.left() + 2.5, box.center().y()), QPointF(box.right() - 2.5, box.center().y()));
  p.end();
  return image;
}

// A test probe, its needle on the hot spot, held from the upper right.
QImage DrawProbeCursor() {
  QImage image = NewSurface(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF tip = HotSpot(IDC_CURSOR_PROBE);
  QPainterPath needle;
  needle.moveTo(tip);
  needle.lineTo(tip + QPointF(6, -6));
  HaloStroke(p, needle, kInk, 1.6);
  // Points are turned first and then moved, so the body can be described as a level rectangle
  // around (0, 0). Its near end at x = -8 lands about (7.3, -7.3) from the tip, just past the
  // needle, and its far end about (18.7, -18.7), where the cable begins.
  const QTransform along = QTransform().translate(tip.x() + 13, tip.y() - 13).rotate(-45);
  const QPolygonF body = along.map(QPolygonF(QRectF(-8, -3.2, 16, 6.4)));
  p.setPen(RoundPen(kHalo, 2.5));
  p.setBrush(kHalo);
  p.drawPolygon(body);
  p.setPen(QPen(kInk, 1.0));
  p.setBrush(QColor(80, 80, 86));
  p.drawPolygon(body);
  p.setBrush(QColor(210, 0, 0));
  p.drawPolygon(along.map(QPolygonF(QRectF(-8, -3.2, 3, 6.4))));
  QPainterPath cable;
  cable.moveTo(tip + QPointF(19, -19));
  cable.quadTo(tip + QPointF(22, -24), tip + QPointF(26, -24));
  HaloStroke(p, cable, kInk, 1.4);
  p.end();
  return image;
}

QImage DrawApplicationIcon() {
  QImage image = NewSurface(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // An AND gate fed by a high (red) and a low (blue) wire, driving a low output.
  const QColor high(230, 0, 0), low(0, 0, 230);
  p.setPen(RoundPen(high, 2.4));
  p.drawLine(QPointF(3, 10.5), QPointF(9, 10.5));
  p.setPen(RoundPen(low, 2.4));
  p.drawLine(QPointF(3, 21.5), QPointF(9, 21.5));
  p.drawLine(QPointF(25, 16), QPointF(29, 16));
  QPainterPath body;
  body.moveTo(8, 5);
  body.lineTo(15, 5);
  // The circle's box is centred on (15, 16) with radius 11. Angles run counter-clockwise from the
  // right, so starting at 90 and sweeping -180 goes from (15, 5), where the top edge ended, round
  // the nose to (15, 27).
  body.arcTo(QRectF(4, 5, 22, 22), 90, -180);
  body.lineTo(8, 27);
  body.closeSubpath();
  p.setPen(RoundPen(kInk, 2.0));
  p.setBrush(kGateYellow);
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(high);
  p.drawEllipse(QPointF(3, 10.5), 2.6, 2.6);
  p.setBrush(low);
  p.drawEllipse(QPointF(3, 21.5), 2.6, 2.6);
  p.drawEllipse(QPointF(29, 16), 2.6, 2.6);
  p.setPen(kInk);
  p.setFont(PixelFont(11, true));
  p.drawText(QRectF(8, 5, 16, 22), Qt::AlignCenter, QStringLiteral("K"));
  p.end();
  return image;
}

QImage DrawAlarmClock() {
  QImage image = NewSurface(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(16, 17.5);
  // Bells and hammer.
  p.setPen(QPen(QColor(60, 60, 60), 1.0));
  p.setBrush(QColor(150, 150, 156));
  // Chord angles are in sixteenths of a degree. From 45 over 180 degrees keeps the upper left half
  // of the circle; the second bell starts at -45 and keeps the upper right half, so both flat
  // sides face the clock.
  p.drawChord(QRectF(2, 2, 12, 12), 45 * 16, 180 * 16);
  p.drawChord(QRectF(18, 2, 12, 12), -45 * 16, 180 * 16);
  p.setPen(RoundPen(QColor(60, 60, 60), 1.6));
  p.drawLine(QPointF(16, 3.5), QPointF(16, 6.5));
  // Legs.
  p.setPen(RoundPen(QColor(60, 60, 60), 2.2));
  p.drawLine(QPointF(9, 26), QPointF(6, 30));
  p.drawLine(QPointF(23, 26), QPointF(26, 30));
  // Case and face.
  p.setPen(QPen(QColor(150, 20, 20), 1.0));
  p.setBrush(QColor(214, 36, 36));
  p.drawEllipse(c, 11.5, 11.5);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(c, 8.8, 8.8);
  p.setPen(RoundPen(kInk, 1.0));
  for (int i = 0; i < 12; i += 3) {
    const QTransform turn = QTransform().translate(c.x(), c.y()).rotate(30.0 * i);
    p.drawLine(turn.map(QPointF(0, -8)), turn.map(QPointF(0, -6.2)));
  }
  p.setPen(RoundPen(kInk, 1.6));
  p.drawLine(c, c + QPointF(0, -6.5));
  p.drawLine(c, c + QPointF(4.5, 2));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(c, 1.3, 1.3);
  p.end();
  return image;
}

// Key and matte are the same grey, so soft edge pixels fade into the bar face and the background
// is that exact grey, without the alpha that cursors and icons keep.
QImage FinishLogo(const QImage& drawing) { return FlattenToColourKey(drawing, kBarFace, kBarFace); }

QImage DrawInstitutionLogo() {
  QImage image = NewSurface(96, 64);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A portico: pediment, four columns, steps.
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  p.drawPolygon(QPolygonF({{26, 17}, {48, 4}, {70, 17}}));
  p.drawRect(QRectF(26, 18, 44, 3));
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(29 + 11.5 * i, 23, 4.5, 18));
  p.drawRect(QRectF(24, 42, 48, 3));
  p.drawRect(QRectF(21, 46, 54, 3));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(48, 12.5), 2.6, 2.6);
  p.setPen(kNavy);
  p.setFont(PixelFont(9, true));
  p.drawText(QRectF(0, 50, 96, 13), Qt::AlignCenter, QStringLiteral("I.P. VALDELORA"));
  p.end();
  return FinishLogo(image);
}

QImage DrawDepartmentLogo() {
  QImage image = NewSurface(48, 48);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kNavy, 3.0));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(24, 24), 21, 21);
  // A chip with its legs.
  p.setPen(QPen(kNavy, 1.6));
  for (int i = 0; i < 4; ++i) {
    const double x = 17.5 + 4.3 * i;
    p.drawLine(QPointF(x, 11), QPointF(x, 15));
    p.drawLine(QPointF(x, 33), QPointF(x, 37));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  p.drawRoundedRect(QRectF(14, 15, 20, 18), 2, 2);
  p.setPen(Qt::white);
  p.setFont(PixelFont(10, true));
  p.drawText(QRectF(14, 15, 20, 18), Qt::AlignCenter, QStringLiteral("SD"));
  p.end();
  return FinishLogo(image);
}

QImage DrawMakerLogo() {
  QImage image = NewSurface(128, 40);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A sprig of heather: a green stem with small bell flowers.
  p.setPen(RoundPen(QColor(46, 110, 52), 2.0));
  QPainterPath stem;
  stem.moveTo(10, 37);
  stem.cubicTo(12, 26, 16, 14, 24, 4);
  p.setBrush(Qt::NoBrush);
  p.drawPath(stem);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 7; ++i) {
    // Fractions of the stem's length, which must stay within 0 and 1: seven flowers run from 0.15
    // near the foot to 0.87 near the top.
    const double t = 0.15 + 0.12 * i;
    const QPointF at = stem.pointAtPercent(t);
    const double side = (i % 2 == 0) ? -4.5 : 4.5;
    p.setBrush(i % 3 == 0 ? kHeather : QColor(186, 86, 176));
    p.drawEllipse(at + QPointF(side, 0), 3.2, 2.6);
  }
  p.setPen(kHeather);
  p.setFont(PixelFont(20, true));
  p.drawText(QRectF(34, 1, 94, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("BREZO"));
  p.setPen(QColor(80, 80, 80));
  p.setFont(PixelFont(10));
  p.drawText(QRectF(35, 25, 93, 13), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lógica Aplicada"));
  p.end();
  return FinishLogo(image);
}

}  // namespace

QImage DrawCursorPicture(UINT nId) {
  switch (nId) {
    case IDC_CURSOR_FORBIDDEN: return DrawForbidden();
    case IDC_CURSOR_DELETE: return DrawDeleteCross();
    case IDC_CURSOR_LINK_FROM: return DrawLinkCursor(true);
    case IDC_CURSOR_LINK_TO: return DrawLinkCursor(false);
    case IDC_CURSOR_COPY: return DrawCopyArrow();
    case IDC_CURSOR_PROBE: return DrawProbeCursor();
    default: return {};
  }
}

QImage DrawIconPicture(UINT nId) {
  switch (nId) {
    case IDI_APPLICATION_ICON: return DrawApplicationIcon();
    case IDI_ALARM_CLOCK: return DrawAlarmClock();
    default: return {};
  }
}

// main tries DrawSymbolBitmap first and comes here when that returns null, so an id handled there
// never reaches this switch. A null from both counts as a failed picture.
QImage DrawLogoBitmap(UINT nId) {
  switch (nId) {
    case IDB_LOGO_INSTITUTION: return DrawInstitutionLogo();
    case IDB_LOGO_DEPARTMENT: return DrawDepartmentLogo();
    case IDB_LOGO_MAKER: return DrawMakerLogo();
    default: return {};
  }
}

}  // namespace picgen
