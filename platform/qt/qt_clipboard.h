// The system clipboard through QClipboard. A copied circuit is offered as its document
// bytes and as a PNG picture; the picture is painted only when someone asks for it.
#pragma once

#include "platform/clipboard.h"

class QClipboard;

class CQtClipboard : public CClipboardService {
 public:
  // The application's clipboard unless another one is given.
  explicit CQtClipboard(QClipboard* pClipboard = nullptr);

  void SetCircuit(std::vector<uint8_t> bytes, SIZE sizePicture, PaintFn fnPaint) override;
  bool HasCircuit() override;
  std::optional<std::vector<uint8_t>> GetCircuit() override;

 private:
  QClipboard* m_pClipboard;
};

// On X11 a clipboard lives only as long as the program that owns it, unless a clipboard
// manager takes it over. After the last window has closed, this keeps the program serving
// a circuit it copied until another program takes the clipboard, so that a copy can still
// be pasted after its window closed. Returns at once when there is nothing of ours to serve.
void ServeCopiedCircuitUntilTakenOver();
