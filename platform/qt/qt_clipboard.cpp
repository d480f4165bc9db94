#include "platform/qt/qt_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <utility>

#include "platform/qt/qt_dc.h"

namespace {

const QString kCircuitType = QString::fromLatin1(CIRCUIT_MIME_TYPE);
const QString kPictureType = QString::fromLatin1(PICTURE_MIME_TYPE);
// Qt's own image type: through it other programs may also ask for the picture as BMP, JPEG...
const QString kQtImageType = QStringLiteral("application/x-qt-image");

// The picture cut so that its white margin is the same on every side: the narrowest one
// painted. The size asked for frames the shapes' outlines, but the pictures inside them
// have blank edges of their own, which would leave some sides wider than others.
QImage WithEvenMargin(const QImage& picture) {
  int nLeft = picture.width(), nTop = picture.height(), nRight = -1, nBottom = -1;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* pRow = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if ((pRow[x] & 0xFFFFFF) == 0xFFFFFF) continue;
      nLeft = std::min(nLeft, x);
      nRight = std::max(nRight, x);
      nTop = std::min(nTop, y);
      nBottom = std::max(nBottom, y);
    }
  }
  if (nRight < 0) return picture;  // nothing painted
  const int nMargin = std::min({nLeft, nTop, picture.width() - 1 - nRight, picture.height() - 1 - nBottom});
  return picture.copy(nLeft - nMargin, nTop - nMargin, nRight - nLeft + 1 + 2 * nMargin,
                      nBottom - nTop + 1 + 2 * nMargin);
}

// The clipboard's contents while this program owns it. The picture is painted the first
// time it is asked for, so that a copy costs no painting nobody looks at.
class CCircuitMimeData : public QMimeData {
 public:
  CCircuitMimeData(std::vector<uint8_t> bytes, SIZE sizePicture, CClipboardService::PaintFn fnPaint)
      : m_bytes(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
        m_sizePicture(sizePicture),
        m_fnPaint(std::move(fnPaint)) {}

  QStringList formats() const override {
    QStringList list{kCircuitType};
    if (HasPicture()) list << kPictureType << kQtImageType;
    return list;
  }
  bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType /*type*/) const override {
    if (mimeType == kCircuitType) return m_bytes;
    if (!HasPicture()) return {};
    if (mimeType == kQtImageType) return Picture();
    if (mimeType == kPictureType) return Png();
    return {};
  }

 private:
  bool HasPicture() const { return m_sizePicture.cx > 0 && m_sizePicture.cy > 0 && m_fnPaint; }

  const QImage& Picture() const {
    if (m_picture.isNull()) {
      m_picture = QImage(m_sizePicture.cx, m_sizePicture.cy, QImage::Format_RGB32);
      if (!m_picture.isNull()) {
        m_picture.fill(Qt::white);
        {
          CQtDC dc(&m_picture);
          m_fnPaint(&dc);
        }
        m_picture = WithEvenMargin(m_picture);
      }
    }
    return m_picture;
  }

  QByteArray Png() const {
    if (m_png.isEmpty() && !Picture().isNull()) {
      QBuffer buffer(&m_png);
      buffer.open(QIODevice::WriteOnly);
      Picture().save(&buffer, "PNG");
    }
    return m_png;
  }

  QByteArray m_bytes;
  SIZE m_sizePicture;
  CClipboardService::PaintFn m_fnPaint;
  mutable QImage m_picture;
  mutable QByteArray m_png;
};

}  // namespace

CQtClipboard::CQtClipboard(QClipboard* pClipboard)
    : m_pClipboard(pClipboard != nullptr ? pClipboard : QGuiApplication::clipboard()) {}

void CQtClipboard::SetCircuit(std::vector<uint8_t> bytes, SIZE sizePicture, PaintFn fnPaint) {
  m_pClipboard->setMimeData(new CCircuitMimeData(std::move(bytes), sizePicture, std::move(fnPaint)));
}

bool CQtClipboard::HasCircuit() {
  const QMimeData* pData = m_pClipboard->mimeData();
  return pData != nullptr && pData->hasFormat(kCircuitType);
}

std::optional<std::vector<uint8_t>> CQtClipboard::GetCircuit() {
  const QMimeData* pData = m_pClipboard->mimeData();
  if (pData == nullptr || !pData->hasFormat(kCircuitType)) return std::nullopt;
  const QByteArray bytes = pData->data(kCircuitType);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void ServeCopiedCircuitUntilTakenOver() {
  QClipboard* pClipboard = QGuiApplication::clipboard();
  auto servesCircuit = [pClipboard] {
    const QMimeData* pData = pClipboard->mimeData();
    return pClipboard->ownsClipboard() && pData != nullptr && pData->hasFormat(kCircuitType);
  };
  if (!servesCircuit()) return;
  QEventLoop loop;
  QObject::connect(pClipboard, &QClipboard::changed, &loop, [&loop, servesCircuit](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && !servesCircuit()) loop.quit();
  });
  loop.exec();
}
