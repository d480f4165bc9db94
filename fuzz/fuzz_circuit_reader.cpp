// libFuzzer target over the reader of circuit documents (.ktc) and macro files (.mtc).
//
// Input: one byte that chooses the file kind (bit 0 set: a macro file), then the file with
// the addition that may follow its body (the signals' names and probes).
// Whatever the reader accepts must survive everything the editor does right after an
// open: painting, simulation steps and pulse ticks, copying (the circuit copy, the
// selection duplicate, the macro duplicate), and saving. What is saved must read back,
// and saving what was read back must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "document/class_registry.h"
#include "editor/circuit_painter.h"
#include "model/circuit_signals.h"
#include "model/data_model.h"
#include "platform/archive.h"
#include "symbols/macro_symbol.h"

namespace {

// A device context that draws nothing: the paint code runs on the values read, which is
// where a damaged file could hurt it.
class CNullDC : public CDC {
 public:
  CPen SelectPen(const CPen& pen) override { return Swap(m_pen, pen); }
  CBrush SelectBrush(const CBrush& brush) override { return Swap(m_brush, brush); }
  LOGFONT SelectFont(const LOGFONT& font) override { return Swap(m_font, font); }
  int SetBkMode(int mode) override { return Swap(m_nBkMode, mode); }
  COLORREF SetBkColor(COLORREF color) override { return Swap(m_crBk, color); }
  COLORREF SetTextColor(COLORREF color) override { return Swap(m_crText, color); }
  int SetROP2(int mode) override { return Swap(m_nRop2, mode); }
  int SetMapMode(int mode) override { return Swap(m_nMapMode, mode); }
  void SetWindowOrg(POINT) override {}
  void SetWindowExt(SIZE) override {}
  void SetViewportOrg(POINT) override {}
  void SetViewportExt(SIZE) override {}
  void SetViewScale(POINT, int) override {}
  void IntersectClipRect(const RECT&) override {}
  int SaveDC() override { return ++m_nSaved; }
  void RestoreDC(int nSaved) override { m_nSaved = nSaved - 1; }
  void Rectangle(const RECT&) override {}
  void Ellipse(const RECT&) override {}
  void Polyline(const POINT*, int) override {}
  void MoveTo(POINT) override {}
  void LineTo(POINT) override {}
  void FillWhite(const RECT&) override {}
  void SetPixel(int, int, COLORREF) override {}
  COLORREF GetPixel(int, int) override { return RGB(255, 255, 255); }
  void TextOut(int, int, const std::string&) override {}
  int DrawText(const std::string&, RECT&, unsigned) override { return 0; }
  CBitmap LoadBitmap(int nId) override {
    CBitmap bmp;
    bmp.m_nId = nId;
    bmp.m_size = SIZE{60, 50};
    return bmp;
  }
  void DrawTransparent(const CBitmap&, const RECT&) override {}
  void DrawSilhouette(const CBitmap&, const RECT&) override {}

 private:
  template <class T>
  static T Swap(T& slot, const T& value) {
    T previous = slot;
    slot = value;
    return previous;
  }
  CPen m_pen;
  CBrush m_brush;
  LOGFONT m_font;
  int m_nBkMode = OPAQUE;
  COLORREF m_crBk = RGB(255, 255, 255);
  COLORREF m_crText = RGB(0, 0, 0);
  int m_nRop2 = R2_COPYPEN;
  int m_nMapMode = MM_TEXT;
  int m_nSaved = 0;
};

// A finding that is not a crash: libFuzzer reports the abort with its input.
void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

// As the canvas paints it: the macro's frame and label, symbols, links, labels.
void Paint(CDataModel& circuit, CMacroSymbol* pMacro) {
  CNullDC dc;
  CCircuitPainter painter(&dc);
  if (pMacro) painter.PaintMacroDecorations(pMacro, pMacro->m_rcFrame);
  painter.PaintCircuit(&circuit);
}

// One pulse tick and one logic step. A macro file's circuit is the macro's inside, which
// the macro's own step runs (five passes).
void Simulate(CDataModel& circuit, CMacroSymbol* pMacro) {
  circuit.RunPulseTick();
  if (pMacro && pMacro->m_pInnerModel.get() == &circuit)
    pMacro->Evaluate();
  else
    circuit.RunLogicStep();
}

std::vector<uint8_t> Save(CCircuitFileContents& contents, bool bMacroFile) {
  return bMacroFile ? WriteMacroFile(contents.m_pMacroSymbol.get()) : WriteCircuitDocument(*contents.m_pCircuit);
}

// What was saved reads back without a failure, and saving it again gives the same bytes.
void CheckSavedReadsBack(const std::vector<uint8_t>& saved, bool bMacroFile) {
  CCircuitFileContents again = ReadCircuitFile(saved, bMacroFile);
  Check(again.m_nStatus == CCircuitFileContents::statusRead);
  Check(Save(again, bMacroFile) == saved);
}

// The names the addition gave the signals, and the defaults beside them, are valid and
// unique in their circuit, and a macro's pins name themselves after them.
void CheckSignalNames(const CDataModel& circuit, const CMacroSymbol* pMacro) {
  std::set<std::string> names;
  for (const CCircuitSignal& signal : CircuitSignals(circuit)) {
    Check(signal.pSymbol != nullptr && IsValidSignalName(signal.strName));
    Check(names.insert(signal.strName).second);
  }
  if (pMacro == nullptr) return;
  for (const ContactList* pList : {&pMacro->Inputs(), &pMacro->Outputs()})
    for (const auto& pPin : *pList) {
      const std::string strName = pMacro->PinName(pPin.get());
      Check(strName.empty() || IsValidSignalName(strName));
    }
}

void Exercise(CCircuitFileContents& contents, bool bMacroFile) {
  CDataModel& circuit = *contents.m_pCircuit;
  CMacroSymbol* pMacro = contents.m_pMacroSymbol.get();

  CheckSavedReadsBack(Save(contents, bMacroFile), bMacroFile);
  CheckSignalNames(circuit, pMacro);

  Paint(circuit, pMacro);
  Simulate(circuit, pMacro);

  // Copies: the circuit copy of a macro clone, the macro duplicate, the selection duplicate.
  {
    CDataModel copy(circuit);
    Simulate(copy, nullptr);
  }
  if (pMacro) {
    std::unique_ptr<CMacroSymbol> pDuplicate = CMacroSymbol::DuplicateMacro(*pMacro);
    pDuplicate->Evaluate();
    std::unique_ptr<CLogicSymbol> pClone(pMacro->Clone());
    pClone->Evaluate();
  }
  circuit.SelectAll(TRUE);
  circuit.MergeDuplicate(circuit.DuplicateSelection(KestruneClasses()));
  Simulate(circuit, pMacro);
  Paint(circuit, pMacro);

  // Deleting the first symbol, as the delete tool does (the document first detaches a
  // symbol from the macro that wraps its drawing).
  if (!circuit.GetSymbols().empty()) {
    CLogicSymbol* pFirst = circuit.GetSymbols().front().get();
    if (pMacro && pMacro->m_pInnerModel.get() == &circuit) pMacro->DropInterfaceLinksOf(*pFirst);
    circuit.DeleteSymbol(pFirst);
    Simulate(circuit, pMacro);
  }

  CheckSavedReadsBack(Save(contents, bMacroFile), bMacroFile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool bMacroFile = (data[0] & 1) != 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  std::optional<CCircuitFileContents> contents;
  try {
    contents = ReadCircuitFile(bytes, bMacroFile);
  } catch (const CArchiveException&) {
    return 0;  // a refused file: the open reports it and leaves nothing behind
  }
  // Past a successful read nothing may fail: an exception here escapes as a finding.
  Exercise(*contents, bMacroFile);
  return 0;
}
