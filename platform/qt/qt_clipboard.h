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
