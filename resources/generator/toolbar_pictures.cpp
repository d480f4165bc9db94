// The three toolbar strips: one button picture per non-separator button, side by side
// in button order, on the silver colour key.
#include <QPainterPath>
#include <QPolygonF>

#include "resources/generator/picture_canvas.h"
#include "resources/generator/pictures.h"
#include "resources/ids.h"
#include "resources/menu_resource.h"

namespace picgen {
namespace {

const QColor kInk(0, 0, 0);
const QColor kHigh(220, 0, 0);
const QColor kLow(0, 0, 220);
const QColor kFolder(236, 196, 70);
const QColor kGrey(160, 160, 166);
const QColor kDarkGrey(80, 80, 86);
const QColor kFlagYellow(255, 230, 90);

// Square caps carry a line half its width past each end, and mitred joins keep corners sharp. A
// line from 3.5 to 12.5 at width 1 therefore covers 3 to 13, which is why coordinates here often
// end in .5.
QPen Pen(const QColor& colour, double width = 1.0) {
  QPen pen(colour, width);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::SquareCap);
  return pen;
}

// Centres the text in the box and leaves its own font and pen in the painter. Callers that draw
// lines afterwards set their pen again, as the underline and strikeout buttons do.
void Letter(QPainter& p, const QRectF& box, const QString& text, int pixelSize, bool bBold = true, bool bItalic = false,
            const char* family = "Liberation Sans", const QColor& colour = kInk) {
  QFont font = PixelFont(pixelSize, bBold, family);
  font.setItalic(bItalic);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

// --- standard toolbar, 16 x 15 -----------------------------------------------------

void Page(QPainter& p, double x, double y, double w, double h) {
  QPainterPath page;
  page.moveTo(x, y);
  // The top right corner is cut by 3, and the two lines at the end draw it as a fold. Since w and
  // h measure between line centres, a page at 3.5 with width 9 fills pixels 3 to 12.
  page.lineTo(x + w - 3, y);
  page.lineTo(x + w, y + 3);
  page.lineTo(x + w, y + h);
  page.lineTo(x, y + h);
  page.closeSubpath();
  p.setPen(Pen(kInk));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
  p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

// A curved arrow: a half-turn over the top whose head points down at the left (undo) or,
// mirrored, at the right (redo).
void TurnArrow(QPainter& p, bool bMirrored) {
  p.save();
  if (bMirrored) {
    // Points are negated first and then moved by the 16-pixel button width, so x becomes 16 - x:
    // the head's tip at 3.5 lands at 12.5. Without the shift the arrow would fall left of the
    // button.
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  p.setRenderHint(QPainter::Antialiasing);
  const QColor kArrow(30, 90, 170);
  p.setPen(Pen(kArrow, 2.0));
  p.setBrush(Qt::NoBrush);
  QPainterPath arc;
  arc.moveTo(12.5, 12.5);
  arc.cubicTo(15.5, 8.0, 12.5, 3.0, 8.0, 3.0);
  arc.cubicTo(5.5, 3.0, 4.0, 4.5, 3.5, 6.5);
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(kArrow);
  p.drawPolygon(QPolygonF({{0.5, 5.5}, {7.0, 5.5}, {3.5, 10.5}}));
  p.restore();
}

// Draws in the button's own coordinates: DrawToolBarStrip has moved the origin to its upper left
// corner and takes back pen, brush and smoothing afterwards. Smoothing is off unless a case turns
// it on, and a command without a case leaves its slot in the background colour.
void DrawStandardButton(QPainter& p, UINT nCmd) {
  switch (nCmd) {
    case ID_FILE_NEW: Page(p, 3.5, 1.5, 9, 12); break;
    case ID_FILE_OPEN: {
      p.setPen(Pen(kInk));
      p.setBrush(kFolder.darker(115));
      p.drawPolygon(QPolygonF({{1.5, 3.5}, {5.5, 3.5}, {6.5, 4.5}, {12.5, 4.5}, {12.5, 12.5}, {1.5, 12.5}}));
      p.setBrush(kFolder);
      p.drawPolygon(QPolygonF({{1.5, 12.5}, {4.5, 7.5}, {15.5, 7.5}, {12.5, 12.5}}));
      break;
    }
    case ID_FILE_SAVE: {
      p.setPen(Pen(kInk));
      p.setBrush(QColor(40, 70, 150));
      p.drawRect(QRectF(1.5, 1.5, 12, 12));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 1.5, 8, 5));
      p.setBrush(kGrey);
      p.drawRect(QRectF(4.5, 9.5, 6, 4));
      p.fillRect(QRectF(8, 10, 2, 3), kInk);
      break;
    }
    case ID_EDIT_CUT: {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Pen(kInk, 1.2));
      p.drawLine(QPointF(5, 1), QPointF(10, 9.5));
      p.drawLine(QPointF(11, 1), QPointF(6, 9.5));
      p.setPen(Pen(QColor(30, 30, 140), 1.4));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(5, 11.5), 2.3, 2.3);
      p.drawEllipse(QPointF(11, 11.5), 2.3, 2.3);
      break;
    }
    case ID_EDIT_COPY:
      Page(p, 1.5, 1.5, 8, 9);
      Page(p, 6.5, 4.5, 8, 9);
      break;
    case ID_EDIT_PASTE: {
      p.setPen(Pen(kInk));
      p.setBrush(QColor(160, 110, 50));
      p.drawRect(QRectF(1.5, 2.5, 10, 11));
      p.setBrush(kGrey);
      p.drawRect(QRectF(4.5, 1.5, 4, 2));
      Page(p, 6.5, 5.5, 8, 8);
      break;
    }
    case ID_EDIT_UNDO: TurnArrow(p, false); break;
    case ID_EDIT_REDO: TurnArrow(p, true); break;
    case ID_FILE_PRINT: {
      p.setPen(Pen(kInk));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      p.setBrush(kGrey);
      p.drawRect(QRectF(1.5, 6.5, 13, 5));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 10.5, 9, 3));
      p.fillRect(QRectF(12, 8, 1, 1), QColor(0, 170, 0));
      break;
    }
    case ID_APP_ABOUT: {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Pen(QColor(20, 50, 130)));
      p.setBrush(QColor(50, 100, 210));
      p.drawEllipse(QPointF(8, 7.5), 6.6, 6.6);
      Letter(p, QRectF(1, 0, 14, 15), QStringLiteral("?"), 11, true, false, "Liberation Sans", Qt::white);
      break;
    }
    default: break;
  }
}

// --- symbol palette, 25 x 24 ------------------------------------------------------

enum class MiniGate { And, Nand, Or, Nor, Xor, Not };

void DrawMiniGate(QPainter& p, MiniGate gate) {
  p.setRenderHint(QPainter::Antialiasing);
  const bool bInverted = gate == MiniGate::Nand || gate == MiniGate::Nor || gate == MiniGate::Not;
  const bool bOrFamily = gate == MiniGate::Or || gate == MiniGate::Nor || gate == MiniGate::Xor;
  const double top = 5, bottom = 19, mid = 12;
  const double back = gate == MiniGate::Xor ? 8 : 6;
  const double tip = bInverted ? 17 : 19;
  p.setPen(Pen(kInk, 1.2));
  // Leads.
  if (gate == MiniGate::Not) {
    p.drawLine(QPointF(1, mid), QPointF(back, mid));
  } else {
    // 1.5 is how far the OR back bows forward at these heights: its control point is offset by 4,
    // and a quarter of the way along the curve 2 * 0.25 * 0.75 * 4 = 1.5. On a flat AND back the
    // body painted later hides the surplus.
    p.drawLine(QPointF(1, 8.5), QPointF(back + 1.5, 8.5));
    p.drawLine(QPointF(1, 15.5), QPointF(back + 1.5, 15.5));
  }
  p.drawLine(QPointF(tip, mid), QPointF(24, mid));
  QPainterPath body;
  if (gate == MiniGate::Not) {
    body.moveTo(back, top + 1);
    body.lineTo(tip - 2, mid);
    body.lineTo(back, bottom - 1);
  } else if (bOrFamily) {
    body.moveTo(back, top);
    body.cubicTo(back + 6, top, tip - 3, top + 2.5, tip, mid);
    body.cubicTo(tip - 3, bottom - 2.5, back + 6, bottom, back, bottom);
    body.quadTo(back + 4, mid, back, top);
  } else {
    body.moveTo(back, top);
    body.lineTo(tip - 7, top);
    // The circle's box is 14 by 14 with its centre at (tip - 7, 12), so the arc picks up where the
    // top edge stops, goes round through the tip and ends at the bottom edge.
    body.arcTo(QRectF(tip - 14, top, 14, 14), 90, -180);
    body.lineTo(back, bottom);
  }
  body.closeSubpath();
  p.setPen(Pen(kInk, 1.3));
  p.setBrush(kGateYellow);
  p.drawPath(body);
  if (gate == MiniGate::Xor) {
    QPainterPath extra;
    extra.moveTo(back - 3, top);
    // Same bow as the body's back, moved 3 pixels left, so the two curves run side by side. The
    // brush is cleared before drawing because an open path would otherwise be filled.
    extra.quadTo(back + 1, mid, back - 3, bottom);
    p.setBrush(Qt::NoBrush);
    p.drawPath(extra);
  }
  if (bInverted) {
    // The bubble touches the nose. NOT's triangle ends at 15, so a centre of 17 and radius 1.9
    // start at 15.1; NAND and NOR end at 17, and a centre of 18.8 starts at 16.9.
    const double bubbleX = gate == MiniGate::Not ? tip : tip + 1.8;
    p.setBrush(kGateYellow);
    p.drawEllipse(QPointF(bubbleX, mid), 1.9, 1.9);
  }
}

void InstrumentBox(QPainter& p, const QRectF& box) {
  p.setPen(Pen(kDarkGrey));
  p.setBrush(kGrey);
  p.drawRect(box);
}

// Callers draw the pins before the box, so the box's fill and border lie on top of the inner ends.
void PinsAt(QPainter& p, double x0, double x1, std::initializer_list<double> ys) {
  p.setPen(Pen(kInk));
  for (double y : ys) p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

void RedCross(QPainter& p, QPointF c, double r) {
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(kHigh, 2.4);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
  p.drawLine(c + QPointF(r, -r), c + QPointF(-r, r));
}

// Switching the pen off makes r the full radius. Smoothing stays on and the pen stays off
// afterwards, so code that draws lines after a dot sets the pen again.
void Dot(QPainter& p, QPointF c, const QColor& colour, double r = 2.3) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(c, r, r);
}

void DrawPaletteButton(QPainter& p, UINT nCmd) {
  switch (nCmd) {
    case ID_TOOL_SELECT: {
      p.setRenderHint(QPainter::Antialiasing);
      const QPolygonF arrow({{0, 0}, {0, 15}, {3.8, 11.5}, {6.5, 17.5}, {9, 16.5}, {6.4, 10.7}, {11, 10.7}});
      p.setPen(Pen(kInk));
      p.setBrush(Qt::white);
      p.drawPolygon(arrow.translated(8.5, 3.5));
      break;
    }
    case ID_CREATE_MACRO: {
      // The drawing inside the red macro frame.
      QPen frame(kHigh, 1.0, Qt::DashLine);
      p.setPen(frame);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(2.5, 3.5, 20, 17));
      p.setPen(Pen(kInk));
      p.setBrush(kGateYellow);
      p.drawRect(QRectF(8.5, 8.5, 8, 7));
      p.drawLine(QPointF(3, 12), QPointF(8, 12));
      p.drawLine(QPointF(17, 12), QPointF(22, 12));
      Dot(p, QPointF(3, 12), kInk, 1.6);
      Dot(p, QPointF(22, 12), kInk, 1.6);
      break;
    }
    case ID_SIMULATOR: {
      // A signal switching between high and low.
      p.setPen(Pen(kLow, 2.0));
      p.drawLine(QPointF(2, 17), QPointF(7, 17));
      p.setPen(Pen(kHigh, 2.0));
      p.drawPolyline(QPolygonF({{7, 17}, {7, 6}, {15, 6}, {15, 17}}));
      p.setPen(Pen(kLow, 2.0));
      p.drawLine(QPointF(15, 17), QPointF(22, 17));
      break;
    }
    case ID_SIMULATOR_SPEED: {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Pen(kInk, 1.2));
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(12.5, 13.5), 8, 8);
      p.setBrush(kDarkGrey);
      p.drawRect(QRectF(10.5, 2, 4, 2.5));
      p.setPen(Pen(kHigh, 1.6));
      p.drawLine(QPointF(12.5, 13.5), QPointF(17, 9));
      p.setPen(Pen(kInk, 1.0));
      for (int i = 0; i < 4; ++i) {
        // Four marks a quarter turn apart, each from 7 to 5.5 pixels off the centre, which keeps
        // them inside the dial's radius of 8.
        const QTransform turn = QTransform().translate(12.5, 13.5).rotate(90.0 * i);
        p.drawLine(turn.map(QPointF(0, -7)), turn.map(QPointF(0, -5.5)));
      }
      break;
    }
    case ID_SIMULATOR_STEP: {
      // One step of a signal: low, then up to high, with an arrow on to the next step.
      p.setPen(Pen(kLow, 2.0));
      p.drawLine(QPointF(2, 17), QPointF(9, 17));
      p.setPen(Pen(kHigh, 2.0));
      p.drawPolyline(QPolygonF({{9, 17}, {9, 7}, {13, 7}}));
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      p.drawPolygon(QPolygonF({{15, 4}, {15, 16}, {22, 10}}));
      break;
    }
    case ID_SIMULATOR_RESET: {
      // A turn back to the start, over a low line.
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Pen(kInk, 1.8));
      p.setBrush(Qt::NoBrush);
      // Angles are in sixteenths of a degree, counter-clockwise: from 100, just left of the top,
      // round by the left and bottom to 350, just below the right. The gap is at the upper right,
      // and the arrow head sits at the starting end.
      p.drawArc(QRectF(6, 3, 13, 13), 100 * 16, 250 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      p.drawPolygon(QPolygonF({{4.5, 2.5}, {11.5, 2.5}, {8.0, 7.5}}).translated(0.5, 1.0));
      p.setPen(Pen(kLow, 2.0));
      p.drawLine(QPointF(3, 20), QPointF(22, 20));
      break;
    }
    case ID_TOOL_DELETE_SYMBOL:
      DrawMiniGate(p, MiniGate::And);
      RedCross(p, QPointF(12.5, 12), 6.5);
      break;
    case ID_TOOL_DELETE_LINK: {
      p.setPen(Pen(kLow, 2.0));
      p.drawPolyline(QPolygonF({{4, 6}, {12, 6}, {12, 18}, {21, 18}}));
      Dot(p, QPointF(4, 6), kInk);
      Dot(p, QPointF(21, 18), kInk);
      // Its centre lies half a pixel from the wire's upright part at x = 12, which runs from 6 to
      // 18, so the cross strikes out the middle of the link.
      RedCross(p, QPointF(12.5, 12), 5.5);
      break;
    }
    case ID_TOOL_DATA:
      PinsAt(p, 19, 24, {12});
      InstrumentBox(p, QRectF(3.5, 3.5, 15, 16));
      Letter(p, QRectF(3, 3, 16, 17), QStringLiteral("1"), 14, true, false, "DejaVu Sans Mono");
      break;
    case ID_TOOL_PULSE:
      PinsAt(p, 19, 24, {12});
      InstrumentBox(p, QRectF(3.5, 3.5, 15, 16));
      p.setPen(Pen(kHigh, 1.4));
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF({{5, 16}, {8, 16}, {8, 8}, {13, 8}, {13, 16}, {17, 16}}));
      break;
    case ID_TOOL_CONTACTOR:
      p.setPen(Pen(kInk));
      p.drawLine(QPointF(2, 12), QPointF(23, 12));
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(72, 72, 72), 2.2));
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(12.5, 12), 4.5, 4.5);
      break;
    case ID_TOOL_NOT: DrawMiniGate(p, MiniGate::Not); break;
    case ID_TOOL_AND: DrawMiniGate(p, MiniGate::And); break;
    case ID_TOOL_OR: DrawMiniGate(p, MiniGate::Or); break;
    case ID_TOOL_NAND: DrawMiniGate(p, MiniGate::Nand); break;
    case ID_TOOL_NOR: DrawMiniGate(p, MiniGate::Nor); break;
    case ID_TOOL_XOR: DrawMiniGate(p, MiniGate::Xor); break;
    case ID_TOOL_DECODER4:
      PinsAt(p, 18, 23, {5.5, 9.5, 14.5, 18.5});
      InstrumentBox(p, QRectF(3.5, 2.5, 14, 19));
      Letter(p, QRectF(3, 2, 15, 20), QStringLiteral("D4"), 8);
      break;
    case ID_TOOL_ENCODER4:
      PinsAt(p, 2, 7, {5.5, 9.5, 14.5, 18.5});
      InstrumentBox(p, QRectF(7.5, 2.5, 14, 19));
      Letter(p, QRectF(7, 2, 15, 20), QStringLiteral("E4"), 8);
      break;
    case ID_TOOL_ENCODER8:
      // Seven equal gaps between 3.5 and 20.5 would be about 2.43 wide, off the half-pixel
      // positions. Gaps of 3, 3, 2, 2, 2, 2 and 3 keep each pin on one.
      PinsAt(p, 2, 7, {3.5, 6.5, 9.5, 11.5, 13.5, 15.5, 17.5, 20.5});
      InstrumentBox(p, QRectF(7.5, 1.5, 14, 21));
      Letter(p, QRectF(7, 1, 15, 22), QStringLiteral("E8"), 8);
      break;
    case ID_TOOL_MACRO:
      PinsAt(p, 1, 5, {8.5, 15.5});
      PinsAt(p, 20, 24, {12});
      p.setPen(Pen(QColor(40, 40, 48), 1.4));
      p.setBrush(QColor(196, 196, 202));
      p.drawRect(QRectF(5, 3, 15, 18));
      Letter(p, QRectF(5, 3, 15, 18), QStringLiteral("M"), 11);
      break;
    case ID_TOOL_LINK: {
      p.setPen(Pen(kHigh, 2.0));
      p.drawPolyline(QPolygonF({{4, 6}, {12, 6}, {12, 18}, {21, 18}}));
      Dot(p, QPointF(4, 6), kHigh, 2.8);
      Dot(p, QPointF(21, 18), kHigh, 2.8);
      break;
    }
    case ID_TOOL_TEXT: Letter(p, QRectF(0, 0, 25, 24), QStringLiteral("A"), 19, true, false, "Liberation Serif"); break;
    case ID_TOOL_PROBE: {
      // A test probe touching an output, and the flag a probed output carries.
      p.setPen(Pen(kInk));
      p.drawLine(QPointF(1, 19.5), QPointF(7, 19.5));
      Dot(p, QPointF(7.5, 19.5), kHigh, 2.4);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Pen(kInk, 1.2));
      p.drawLine(QPointF(8.5, 18.5), QPointF(12, 15));
      const QTransform along = QTransform().translate(17, 10).rotate(-45);
      p.setPen(Pen(kInk));
      p.setBrush(kDarkGrey);
      // The transform turns first and then moves to (17, 10). The near end at x = -6.5 comes to
      // about (12.4, 14.6), where the needle stops, and the far end to about (21.6, 5.4), where
      // the cable starts.
      p.drawPolygon(along.map(QPolygonF(QRectF(-6.5, -2.6, 13, 5.2))));
      p.setBrush(kHigh);
      p.drawPolygon(along.map(QPolygonF(QRectF(-6.5, -2.6, 2.5, 5.2))));
      p.setPen(Pen(kInk, 1.0));
      p.setBrush(Qt::NoBrush);
      p.drawPath([] {
        QPainterPath cable;
        cable.moveTo(21.5, 5.5);
        cable.quadTo(23, 3, 24.5, 3.5);
        return cable;
      }());
      // Dot turned smoothing on, and the flag is made of upright and level lines that should stay
      // sharp, so it goes off again for these.
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(Pen(kInk));
      p.drawLine(QPointF(2.5, 2.5), QPointF(2.5, 19.5));
      p.setBrush(kFlagYellow);
      p.drawRect(QRectF(2.5, 2.5, 7, 5));
      break;
    }
    default: break;
  }
}

// --- text-format bar, 16 x 15 -----------------------------------------------------

void SmallArrow(QPainter& p, double x, double yTail, double yTip) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Pen(kInk, 1.0));
  p.drawLine(QPointF(x, yTail), QPointF(x, yTip));
  // dir is 1 for an arrow pointing up and -1 for one pointing down. Tail 12 and tip 2 put the
  // point at 1.5 and the base at 4.5; tail 2 and tip 12 put them at 12.5 and 9.5.
  const double dir = yTip < yTail ? 1.0 : -1.0;
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({{x, yTip - dir * 0.5}, {x - 2.5, yTip + dir * 2.5}, {x + 2.5, yTip + dir * 2.5}}));
}

void TextLines(QPainter& p, Qt::Alignment align) {
  const double widths[] = {12, 8, 12, 6, 10};
  p.setPen(Pen(kInk));
  for (int i = 0; i < 5; ++i) {
    const double w = widths[i];
    double x0 = 2;
    // Centring is about x = 8 and the right edge is 14, so a line of 8 starts at 4 or at 6. Other
    // alignment values keep the start at 2.
    if (align == Qt::AlignHCenter) x0 = 8 - w / 2;
    if (align == Qt::AlignRight) x0 = 14 - w;
    // Pulled in by half a pixel at both ends because the square caps add that much back, leaving
    // exactly w.
    p.drawLine(QPointF(x0 + 0.5, 2.5 + 2.5 * i), QPointF(x0 + w - 0.5, 2.5 + 2.5 * i));
  }
}

// Fixed red on the bottom three rows, shared by the text colour and background colour buttons; it
// does not show the colour in use.
void RedBar(QPainter& p) { p.fillRect(QRectF(1, 12, 14, 3), kHigh); }

void DrawTextFormatButton(QPainter& p, UINT nCmd) {
  switch (nCmd) {
    // The slot still takes its width in the strip, because DrawToolBarStrip counts the command as
    // a button, so the pictures after it keep their places.
    case ID_TEXT_FACE: break;  // replaced by the face box
    case ID_TEXT_GROW:
      Letter(p, QRectF(0, 1, 11, 14), QStringLiteral("A"), 13);
      SmallArrow(p, 13, 12, 2);
      break;
    case ID_TEXT_SHRINK:
      Letter(p, QRectF(0, 3, 11, 12), QStringLiteral("A"), 10);
      SmallArrow(p, 13, 2, 12);
      break;
    case ID_TEXT_SAME_SIZE:
      SmallArrow(p, 8, 0, 5);
      Letter(p, QRectF(0, 6, 8, 9), QStringLiteral("A"), 9);
      Letter(p, QRectF(8, 6, 8, 9), QStringLiteral("A"), 9);
      break;
    case ID_TEXT_ALIGN_LEFT: TextLines(p, Qt::AlignLeft); break;
    case ID_TEXT_ALIGN_CENTER: TextLines(p, Qt::AlignHCenter); break;
    case ID_TEXT_ALIGN_RIGHT: TextLines(p, Qt::AlignRight); break;
    case ID_TEXT_BOLD: Letter(p, QRectF(0, 0, 16, 15), QStringLiteral("N"), 13, true); break;
    case ID_TEXT_ITALIC:
      Letter(p, QRectF(0, 0, 16, 15), QStringLiteral("K"), 13, false, true, "Liberation Serif");
      break;
    case ID_TEXT_UNDERLINE:
      Letter(p, QRectF(0, -1, 16, 14), QStringLiteral("S"), 12, false);
      p.setPen(Pen(kInk));
      p.drawLine(QPointF(3.5, 13.5), QPointF(12.5, 13.5));
      break;
    case ID_TEXT_STRIKEOUT:
      Letter(p, QRectF(0, 0, 16, 15), QStringLiteral("abc"), 9, false);
      p.setPen(Pen(kHigh));
      p.drawLine(QPointF(1.5, 8.5), QPointF(14.5, 8.5));
      break;
    case ID_TEXT_TRANSPARENT:
      p.setPen(Pen(kInk));
      p.setBrush(kGrey);
      p.drawRect(QRectF(1.5, 1.5, 8, 8));
      p.setBrush(Qt::NoBrush);
      // No fill here, so the grey square shows through where the two overlap.
      p.drawRect(QRectF(5.5, 5.5, 8, 8));
      break;
    case ID_TEXT_COLOR:
      Letter(p, QRectF(0, -1, 16, 13), QStringLiteral("A"), 11);
      RedBar(p);
      break;
    case ID_TEXT_BACK_COLOR: {
      p.setRenderHint(QPainter::Antialiasing);
      // A tipped paint bucket pouring.
      const QTransform tilt = QTransform().translate(6.5, 6).rotate(-35);
      p.setPen(Pen(kInk));
      p.setBrush(Qt::white);
      p.drawPolygon(tilt.map(QPolygonF({{-3.5, -4}, {3.5, -4}, {3, 4}, {-3, 4}})));
      p.setPen(Qt::NoPen);
      p.setBrush(kHigh);
      p.drawEllipse(QPointF(12.5, 8), 1.6, 2.4);
      RedBar(p);
      break;
    }
    case ID_TEXT_FRAME:
      p.setPen(Pen(kInk));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(1.5, 1.5, 12, 12));
      Letter(p, QRectF(1, 1, 13, 13), QStringLiteral("A"), 10);
      break;
    default: break;
  }
}

}  // namespace

QImage DrawToolBarStrip(UINT nId) {
  const TOOLBARDEF* toolbar = FindToolBarResource(nId);
  if (toolbar == nullptr) return {};
  const int w = toolbar->sizeButton.cx;
  const int h = toolbar->sizeButton.cy;
  // The width comes from GetToolBarImageCount while the loop below skips separators itself, so the
  // two must agree on what counts as a picture.
  QImage strip = NewSurface(w * GetToolBarImageCount(*toolbar), h);
  QPainter p(&strip);
  p.setRenderHint(QPainter::TextAntialiasing);
  int nImage = 0;
  for (UINT nCmd : toolbar->buttons) {
    if (nCmd == ID_SEPARATOR) continue;
    p.save();
    // The clip is given in the painter's current coordinates, so it must come before the shift;
    // the third 16-pixel button gets 32 to 48. It keeps a drawing that reaches over its edge out
    // of the neighbours.
    p.setClipRect(QRect(nImage * w, 0, w, h));
    p.translate(nImage * w, 0);
    if (nId == IDR_TOOLBAR_STANDARD) DrawStandardButton(p, nCmd);
    if (nId == IDR_SYMBOL_PALETTE) DrawPaletteButton(p, nCmd);
    if (nId == IDR_TEXT_FORMAT) DrawTextFormatButton(p, nCmd);
    // Takes back clip, shift, pen, brush and hints, so each button starts from the same state,
    // with text smoothing still on from before the loop.
    p.restore();
    ++nImage;
  }
  p.end();
  // Edges are blended over the bar face while the background becomes silver, so a bar that drops
  // the silver shows no silver fringe. The strip's top left pixel turns silver whatever was drawn
  // there.
  return FlattenToColourKey(strip, kSilver, kBarFace);
}

}  // namespace picgen
