// The system clipboard as the editor sees it: a circuit travels as the bytes of a circuit
// document under its own type, beside a picture of it for other programs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dc.h"
#include "platform/geometry.h"

// The type under which a circuit's file bytes travel (also the desktop's type of a .ktc file).
inline constexpr const char* CIRCUIT_MIME_TYPE = "application/x-kestrune-circuit";
// The type of the picture that travels beside it.
inline constexpr const char* PICTURE_MIME_TYPE = "image/png";

class CClipboardService {
 public:
  virtual ~CClipboardService() = default;

  // Paints the picture of what was copied into a white surface of the picture's size.
  // It must hold everything it paints: the clipboard may ask for the picture long after
  // the copy, when the drawing it came from has changed or is gone.
  using PaintFn = std::function<void(CDC* pDC)>;

  // Replaces the clipboard's contents with a circuit: its document bytes, and a picture of
  // sizePicture painted by fnPaint (none when the size is empty), then cut to the same
  // white margin on every side, the narrowest one painted.
  virtual void SetCircuit(std::vector<uint8_t> bytes, SIZE sizePicture, PaintFn fnPaint) = 0;
  // True while the clipboard offers a circuit (whoever put it there).
  virtual bool HasCircuit() = 0;
  // The circuit bytes on the clipboard, exactly as they came: untrusted. nullopt when none.
  virtual std::optional<std::vector<uint8_t>> GetCircuit() = 0;
};
