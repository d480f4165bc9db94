// Small pieces shared by the symbol kinds: the prototype tag, guarded contact access
// for symbols read from damaged files, the kind check of a loaded body, and the
// seven-segment digit font.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/logic_symbol.h"
#include "model/symbol_field_sink.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "symbols/symbol_kinds.h"

// Selects the constructor that builds the floating prototype a placement tool carries;
// the default constructor of every kind is the serial one the class registry calls.
struct PrototypeTag {
  explicit PrototypeTag() = default;
};
inline constexpr PrototypeTag kPrototype{};

// Where a prototype starts: outside the visible drawing, until the tool moves it.
inline constexpr int kPrototypeOffset = -200;

// Value of the i-th input; a missing contact (only possible in a damaged file) reads low.
inline int32_t InputValue(const CLogicSymbol& symbol, size_t i) {
  return i < symbol.Inputs().size() ? symbol.Inputs()[i]->m_nValue : 0;
}

// Writes the first output; a symbol read without one has nothing to drive.
inline void SetFirstOutput(CLogicSymbol& symbol, int32_t value) {
  if (!symbol.Outputs().empty()) symbol.Outputs().front()->m_nValue = value;
}

// The common part of a symbol body, then a check that the stored kind is the class's own:
// the editor trusts m_nKind to tell labels and macros apart, so a body that names another
// kind is refused rather than loaded as a symbol that lies about itself.
inline void SerializeCommonPart(CLogicSymbol& symbol, CArchive& ar, int nKind) {
  symbol.CLogicSymbol::Serialize(ar);
  if (ar.IsLoading() && symbol.Kind() != nKind) throw CArchiveException(CArchiveException::badFormat);
}

// Every kind's class answers KindInfo() from the one table.
inline const CSymbolKindInfo* KindInfoOf(const CLogicSymbol& symbol) {
  return KestruneSymbolKinds().Find(symbol.Kind());
}

// "Digital-7 Mono" at the given cell size, every other parameter left to the mapper.
inline LOGFONT MakeDigitFont(int nHeight, int nWidth) {
  LOGFONT lf;
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfFaceName = "Digital-7 Mono";
  return lf;
}

// The face of the macro frame's "MACRO" label when "Digital-7 Mono" is missing: a
// fourteen-segment face draws letters, which the seven-segment stand-in of the digit
// displays cannot (it writes "nnAcro").
inline constexpr const char* kMacroLabelFallbackFace = "DSEG14 Classic";

// The "MACRO" label's font: the digit face when it is installed, else the letter face.
inline LOGFONT MakeMacroLabelFont(const CDC& dc) {
  LOGFONT lf = MakeDigitFont(30, 16);
  if (!dc.HasFontFace(lf.lfFaceName)) lf.lfFaceName = kMacroLabelFallbackFace;
  return lf;
}

// Body rectangle of the square sources (data symbol, pulse generator): the picture
// without its margin, reaching 4 pixels further right to cover the output pin.
inline void GetSourceBodyRect(const CLogicSymbol& symbol, RECT& rc) {
  rc = symbol.Bounds();
  InflateRect(&rc, -10, -9);
  rc.right += 4;
}
