/*
 * Keeps one circuit with its picture size and paint function, replaced together by each set and
 * dropped together when another program takes over.
 */
#include "tests/fakes/fake_clipboard.h"

#include <utility>

void CFakeClipboard::HoldSomethingElse() {
  m_circuit.reset();
  m_sizePicture = SIZE{};
  m_fnPaint = nullptr;
}

std::unique_ptr<CRecordingDC> CFakeClipboard::PaintPicture() const {
  // A zero or negative side counts as no picture, even with a paint function.
  if (!m_fnPaint || m_sizePicture.cx <= 0 || m_sizePicture.cy <= 0) return nullptr;
  auto pDC = std::make_unique<CRecordingDC>();
  m_fnPaint(pDC.get());
  return pDC;
}

void CFakeClipboard::SetCircuit(std::vector<uint8_t> bytes, SIZE sizePicture, PaintFn fnPaint) {
  m_circuit = std::move(bytes);
  m_sizePicture = sizePicture;
  m_fnPaint = std::move(fnPaint);
  ++m_nSets;
}
