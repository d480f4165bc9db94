// The symbol pictures. Everything is drawn in the symbol's own coordinates (anchor at
// 0, 0) so that the pins fall exactly on the contact positions once the picture is
// stretched into the symbol's bounds.
#include <QLinearGradient>
#include <QPainterPath>

#include "resources/generator/picture_canvas.h"
#include "resources/generator/pictures.h"
#include "resources/ids.h"

namespace picgen {
namespace {

const QColor kOutline(0, 0, 0);
const QColor kBodyGrey(168, 168, 172);
const QColor kBodyGreyDark(128, 128, 134);
const QColor kBodyBorder(56, 56, 60);
const QColor kPanel(226, 230, 222);

const QRectF kGateBounds(-30, -25, 60, 50);
const QRectF kWideBounds(-45, -45, 90, 90);

QPen OutlinePen(double width = 1.4) {
  QPen pen(kOutline, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// A pin: a short lead from the body to a small white circle centred on the contact.
void DrawPin(QPainter& p, QPointF contact, double leadEndX) {
  constexpr double kRadius = 2.5;
  p.setPen(OutlinePen(1.2));
  const double dir = leadEndX < contact.x() ? -1.0 : 1.0;
  p.drawLine(QPointF(contact.x() + dir * kRadius, contact.y()), QPointF(leadEndX, contact.y()));
  p.setBrush(Qt::white);
  p.setPen(OutlinePen(1.0));
  p.drawEllipse(contact, kRadius, kRadius);
}

void DrawBubble(QPainter& p, QPointF centre) {
  p.setPen(OutlinePen(1.3));
  p.setBrush(kGateYellow);
  p.drawEllipse(centre, 3.3, 3.3);
}

void DrawName(QPainter& p, const QRectF& box, const char* name, int pixelSize) {
  p.setPen(kOutline);
  p.setFont(PixelFont(pixelSize, true));
  p.drawText(box, Qt::AlignCenter, QString::fromLatin1(name));
}

void FillBody(QPainter& p, const QPainterPath& body) {
  p.setPen(OutlinePen(1.5));
  p.setBrush(kGateYellow);
  p.drawPath(body);
}

// AND-shaped body: flat back at x = -18, straight top and bottom, round nose at tipX.
QPainterPath AndBody(double tipX) {
  constexpr double kHalf = 16;
  QPainterPath path;
  path.moveTo(-18, -kHalf);
  path.lineTo(tipX - kHalf, -kHalf);
  path.arcTo(QRectF(tipX - 2 * kHalf, -kHalf, 2 * kHalf, 2 * kHalf), 90, -180);
  path.lineTo(-18, kHalf);
  path.closeSubpath();
  return path;
}

// OR-shaped body: a curved back at backX bowing forward, pointed nose at tipX.
QPainterPath OrBody(double backX, double tipX) {
  constexpr double kHalf = 16;
  const double span = tipX - backX;
  QPainterPath path;
  path.moveTo(backX, -kHalf);
  path.cubicTo(backX + 0.5 * span, -kHalf, backX + 0.85 * span, -9, tipX, 0);
  path.cubicTo(backX + 0.85 * span, 9, backX + 0.5 * span, kHalf, backX, kHalf);
  path.quadTo(backX + 7, 0, backX, -kHalf);
  path.closeSubpath();
  return path;
}

// Where the OR back curve crosses the input row y (the quadratic of OrBody).
double OrBackX(double backX, double y) {
  const double t = (1.0 - y / 16.0) / 2.0;
  return backX + 2 * t * (1 - t) * 7;
}

QImage SymbolSurface(UINT nId, QPainter& p, QImage& image, const QRectF& bounds, int w, int h) {
  (void)nId;
  image = NewSurface(w, h);
  p.begin(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  MapSymbolCoordinates(p, image, bounds);
  return image;
}

QImage DrawGate(UINT nId) {
  const bool bWide = nId == IDB_AND || nId == IDB_NOT;  // those two are 61 x 51
  QImage image;
  QPainter p;
  SymbolSurface(nId, p, image, kGateBounds, bWide ? 61 : 60, bWide ? 51 : 50);

  const QPointF out(27, 0);
  if (nId == IDB_NOT) {
    DrawPin(p, QPointF(-27, 0), -19);
    DrawPin(p, out, 18);
    QPainterPath body;
    body.moveTo(-19, -16);
    body.lineTo(10, 0);
    body.lineTo(-19, 16);
    body.closeSubpath();
    FillBody(p, body);
    DrawBubble(p, QPointF(13.6, 0));
    DrawName(p, QRectF(-19, -6, 20, 12), "NOT", 7);
    p.end();
    return FlattenToColourKey(image, kSilver, kCanvasWhite);
  }

  // XOR has no bubble: with one it would read as XNOR, which it does not compute.
  const bool bInverted = nId == IDB_NAND || nId == IDB_NOR;
  const bool bOrFamily = nId == IDB_OR || nId == IDB_NOR || nId == IDB_XOR;
  const double tipX = bInverted ? 10 : 14;
  const double backX = nId == IDB_XOR ? -16 : -19;
  for (double y : {-7.0, 7.0}) {
    const double leadEnd = bOrFamily ? OrBackX(nId == IDB_XOR ? backX - 5 : backX, y) : -18;
    DrawPin(p, QPointF(-27, y), leadEnd);
  }
  DrawPin(p, out, bInverted ? tipX + 6.6 : tipX);

  FillBody(p, bOrFamily ? OrBody(backX, tipX) : AndBody(tipX));
  if (nId == IDB_XOR) {
    // The second back curve that tells XOR from OR.
    QPainterPath extra;
    extra.moveTo(backX - 5, -16);
    extra.quadTo(backX + 2, 0, backX - 5, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(OutlinePen(1.5));
    p.drawPath(extra);
  }
  if (bInverted) DrawBubble(p, QPointF(tipX + 3.3, 0));

  const char* name = nId == IDB_AND    ? "AND"
                     : nId == IDB_NAND ? "NAND"
                     : nId == IDB_OR   ? "OR"
                     : nId == IDB_NOR  ? "NOR"
                                       : "XOR";
  // Keep the name clear of the curved back and of the nose.
  const double textLeft = bOrFamily ? backX + 4.5 : -17;
  const double textRight = bOrFamily ? tipX - 5 : tipX - 2;
  const int pixelSize = nId == IDB_NAND ? 7 : (bOrFamily && (bInverted || nId == IDB_XOR) ? 8 : 9);
  DrawName(p, QRectF(textLeft, -8, textRight - textLeft, 16), name, pixelSize);
  p.end();
  return FlattenToColourKey(image, kSilver, kCanvasWhite);
}

QImage DrawContactor() {
  QImage image;
  QPainter p;
  SymbolSurface(IDB_CONTACTOR, p, image, kGateBounds, 61, 51);
  // A 15-pixel dot: dark grey ring, white centre, on the contact itself.
  p.setPen(QPen(QColor(72, 72, 72), 3.0));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), 6.0, 6.0);
  p.end();
  return FlattenToColourKey(image, kSilver, kCanvasWhite);
}

// A grey instrument body with a light display window, the common look of the data,
// pulse, encoder and decoder symbols.
void DrawInstrumentBody(QPainter& p, const QRectF& body, const QRectF& window) {
  QLinearGradient shade(body.topLeft(), body.bottomRight());
  shade.setColorAt(0, kBodyGrey.lighter(112));
  shade.setColorAt(1, kBodyGreyDark);
  p.setPen(QPen(kBodyBorder, 1.4));
  p.setBrush(shade);
  p.drawRoundedRect(body, 3, 3);
  p.setPen(QPen(QColor(96, 96, 100), 1.0));
  p.setBrush(kPanel);
  p.drawRect(window);
}

QImage DrawSourceSymbol(UINT nId) {
  QImage image;
  QPainter p;
  SymbolSurface(nId, p, image, kGateBounds, 61, 51);
  DrawPin(p, QPointF(27, 0), 17);
  // The digit of the data symbol sits at (-11..5, -14..16); the pulse trace at
  // (-8..14, -4..8): the window leaves room for both.
  DrawInstrumentBody(p, QRectF(-19, -18, 36, 36), QRectF(-15, -15, 28, 30));
  p.end();
  return FlattenToColourKey(image, kKeyRed, kCanvasWhite);
}

QImage DrawCoder(UINT nId) {
  QImage image;
  QPainter p;
  if (nId == IDB_ENCODER8) {
    SymbolSurface(nId, p, image, kWideBounds, 91, 91);
    for (int i = 0; i < 8; ++i) DrawPin(p, QPointF(-42, -35 + 10 * i), -37);
    DrawInstrumentBody(p, QRectF(-37, -43, 80, 86), QRectF(-31, -22, 70, 46));
    p.setPen(QColor(30, 30, 30));
    p.setFont(PixelFont(9, true));
    p.drawText(QRectF(-37, -40, 80, 14), Qt::AlignCenter, QStringLiteral("ENCODER 8"));
    p.setFont(PixelFont(7));
    for (int i = 0; i < 8; ++i) {
      p.drawText(QRectF(-36, -35 + 10 * i - 5, 6, 10), Qt::AlignLeft | Qt::AlignVCenter, QString::number(i));
    }
  } else {
    SymbolSurface(nId, p, image, kGateBounds, 61, 51);
    const bool bEncoder = nId == IDB_ENCODER4;
    const double pinX = bEncoder ? -27 : 27;
    for (int y : {-15, -5, 5, 15}) DrawPin(p, QPointF(pinX, y), bEncoder ? -22 : 22);
    // Two digits are drawn at (-16, -18) on the encoder and (-24, -18) on the decoder.
    const QRectF body = bEncoder ? QRectF(-22, -24, 50, 48) : QRectF(-28, -24, 50, 48);
    const QRectF window = bEncoder ? QRectF(-18, -20, 43, 41) : QRectF(-25, -20, 43, 41);
    DrawInstrumentBody(p, body, window);
  }
  p.end();
  return FlattenToColourKey(image, kKeyRed, kCanvasWhite);
}

QImage DrawMacro() {
  QImage image;
  QPainter p;
  SymbolSurface(IDB_MACRO, p, image, kWideBounds, 91, 91);
  // The outer contacts sit on the box's left and right edges (x -42 and +42).
  QLinearGradient shade(QPointF(0, -44), QPointF(0, 44));
  shade.setColorAt(0, QColor(206, 206, 210));
  shade.setColorAt(1, QColor(178, 178, 184));
  p.setPen(QPen(QColor(40, 40, 48), 2.2));
  p.setBrush(shade);
  p.drawRect(QRectF(-42, -43, 84, 86));
  p.setPen(QPen(QColor(40, 40, 48), 1.0));
  p.drawLine(QPointF(-40, -27), QPointF(40, -27));
  p.setPen(Qt::black);
  p.setFont(PixelFont(13, true));
  p.drawText(QRectF(-42, -42, 84, 15), Qt::AlignCenter, QStringLiteral("MACRO"));
  p.end();
  return FlattenToColourKey(image, kKeyRed, kCanvasWhite);
}

}  // namespace

QImage DrawSymbolBitmap(UINT nId) {
  switch (nId) {
    case IDB_AND:
    case IDB_NAND:
    case IDB_NOT:
    case IDB_OR:
    case IDB_NOR:
    case IDB_XOR: return DrawGate(nId);
    case IDB_CONTACTOR: return DrawContactor();
    case IDB_DATA:
    case IDB_PULSE: return DrawSourceSymbol(nId);
    case IDB_ENCODER4:
    case IDB_DECODER4:
    case IDB_ENCODER8: return DrawCoder(nId);
    case IDB_MACRO: return DrawMacro();
    default: return {};
  }
}

}  // namespace picgen
