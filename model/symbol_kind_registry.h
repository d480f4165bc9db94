// What the editor, the timing diagram and the command line know of each symbol kind, one
// row per kind. The rows are declared once, with the classes, in symbols/symbol_kinds.cpp;
// the layers at or above the symbols read them through KestruneSymbolKinds(), and the
// model, which cannot see the classes, reaches a symbol's row through the symbol
// (CLogicSymbol::KindInfo, which each kind's class answers from the registry).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/geometry.h"

class CLogicSymbol;
struct CRuntimeClass;

// Which column of contacts a kind's default timing row samples.
enum SymbolRowSide : int { ROW_SIDE_NONE = 0, ROW_SIDE_OUTPUTS = 1, ROW_SIDE_INPUTS = 2 };

struct CSymbolKindInfo {
  int nKind = 0;                          // the code files store
  const CRuntimeClass* pClass = nullptr;  // the class files name it by
  const char* lpszShortName = "";         // its name in the command line's waveform files
  UINT nBitmapId = 0;                     // its picture; 0: none
  bool bOwnPicture = false;               // the symbol keeps the picture it was made with
  UINT nPaletteCommand = 0;               // the palette's tool for it; 0: none
  UINT nPlaceCursor = 0;                  // shown while one is carried and fits; 0: the arrow
  // Its default timing row: the name before the serial (null: none), the contacts it
  // samples at most, and from which column.
  const char* lpszRowPrefix = nullptr;
  int nRowWidth = 0;
  SymbolRowSide nRowSide = ROW_SIDE_NONE;
  // The prototype the palette tool carries; null when the tool first asks for the symbol.
  std::unique_ptr<CLogicSymbol> (*pfnCreatePrototype)() = nullptr;
};

class CSymbolKindRegistry {
 public:
  CSymbolKindRegistry() = default;  // knows no kind
  explicit CSymbolKindRegistry(std::vector<CSymbolKindInfo> kinds);

  const std::vector<CSymbolKindInfo>& Kinds() const { return m_kinds; }
  // The row of a kind code, or null for a code no kind has.
  const CSymbolKindInfo* Find(int nKind) const;
  // The row whose palette tool is nCommand and carries a prototype of the kind, or null
  // (the text and macro tools first ask for their symbol, and are commands of their own).
  const CSymbolKindInfo* FindPrototypeTool(UINT nCommand) const;
  // The short name of a kind, "SYMBOL" for a code no kind has.
  const char* ShortName(int nKind) const;

 private:
  std::vector<CSymbolKindInfo> m_kinds;
  std::vector<int> m_indexOfKind;  // by kind code: the row's index, -1 none
};
