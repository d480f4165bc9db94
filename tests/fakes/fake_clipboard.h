// A clipboard for headless tests: it keeps what was put on it, lets a test put any bytes
// there (another program's, or damaged ones), and paints the picture on request into a
// recording context.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/clipboard.h"
#include "tests/fakes/recording_dc.h"

class CFakeClipboard : public CClipboardService {
 public:
  // What the clipboard holds: circuit bytes, or nothing (another program's text, say).
  std::optional<std::vector<uint8_t>> m_circuit;
  SIZE m_sizePicture{};
  PaintFn m_fnPaint;
  int m_nSets = 0;

  // Another program took the clipboard over.
  void HoldSomethingElse();
  // Paints the picture of the last circuit put here; null when it came without one.
  std::unique_ptr<CRecordingDC> PaintPicture() const;

  void SetCircuit(std::vector<uint8_t> bytes, SIZE sizePicture, PaintFn fnPaint) override;
  bool HasCircuit() override { return m_circuit.has_value(); }
  std::optional<std::vector<uint8_t>> GetCircuit() override { return m_circuit; }
};
