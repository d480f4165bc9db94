// Writes the small circuits that the user manual shows: kestrune-manual-circuits DIR
// writes puertas.ktc, semisumador.ktc, SUMA.mtc, macros.ktc, numeros.ktc and textos.ktc
// into DIR. The build paints each with kestrune-cli render for the manual's pictures.
// Every source holds a fixed value and the circuits are stepped before they are
// written, so that the pictures show the values travelling (red high, blue low).
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/circuit_file.h"
#include "gui/qt_render.h"
#include "model/grid.h"
#include "platform/qt/qt_dc.h"
#include "symbols/logic_text.h"
#include "symbols/macro_symbol.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_data.h"
#include "symbols/symbol_decoder4.h"
#include "symbols/symbol_pulse.h"
#include "tools/circuit_generators.h"

namespace {

// The used grid point in column c and row r, both from 0.
POINT At(int c, int r) {
  return POINT{GRID_ORIGIN_X + GRID_STEP_X * (2 * c + 1), GRID_ORIGIN_Y + GRID_STEP_Y * (2 * r + 1)};
}

CLogicSymbol* Add(CDataModel& c, int nKind, int col, int row) {
  const POINT pt = At(col, row);
  c.AddSymbol(MakePlacedSymbol(nKind, pt.x, pt.y));
  return c.GetSymbols().back().get();
}

CLogicSymbol* AddData(CDataModel& c, int col, int row, int nBit) {
  auto* p = static_cast<CSymbol_DATA*>(Add(c, KIND_DATA, col, row));
  p->m_nBit = nBit;
  return p;
}

CLogicContact* Out(CLogicSymbol* p, size_t i = 0) { return p->Outputs().at(i).get(); }
CLogicContact* In(CLogicSymbol* p, size_t i = 0) { return p->Inputs().at(i).get(); }

// A label whose top-left corner is at (x, y), measured as the text tool measures it.
CLogicText* AddLabel(CDataModel& c, const std::string& text, int x, int y) {
  auto pText = std::make_unique<CLogicText>(text);
  pText->SetFloating(FALSE);
  pText->m_bTransparent = TRUE;
  pText->MoveTo(x, y);
  CLogicText* p = pText.get();
  c.AddSymbol(std::move(pText));
  return p;
}

void MeasureLabels(CDataModel& c) {
  const std::unique_ptr<CQtDC> pDC = CQtDC::CreateMeasuringDC();
  for (auto& pSymbol : c.GetSymbols())
    if (auto* pText = dynamic_cast<CLogicText*>(pSymbol.get())) pText->CalcTextRect(pDC.get());
}

void Settle(CDataModel& c) {
  for (int i = 0; i < 8; ++i) c.RunLogicStep();
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "kestrune-manual-circuits: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

bool WriteCircuit(const std::string& dir, const char* pszName, CDataModel& c) {
  MeasureLabels(c);
  Settle(c);
  return Write(dir + "/" + pszName, WriteCircuitDocument(c));
}

// The six gates, each fed by data symbols A = 1 and B = 0, with its name beside it.
std::unique_ptr<CDataModel> Gates() {
  auto pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *pCircuit;
  const struct {
    int nKind;
    const char* pszName;
  } gates[] = {{KIND_NOT, "NOT"}, {KIND_AND, "AND"}, {KIND_NAND, "NAND"},
               {KIND_OR, "OR"},   {KIND_NOR, "NOR"}, {KIND_XOR, "XOR"}};
  for (int r = 0; r < 6; ++r) {
    CLogicSymbol* pA = AddData(c, 0, r, 1);
    CLogicSymbol* pGate = Add(c, gates[r].nKind, 2, r);
    c.AddLink(Out(pA), In(pGate, 0));
    if (pGate->Inputs().size() > 1) c.AddLink(Out(AddData(c, 1, r, 0)), In(pGate, 1));
    c.AddLink(Out(pGate), In(Add(c, KIND_CNCT, 3, r)));
    const POINT pt = At(4, r);
    AddLabel(c, gates[r].pszName, pt.x - 25, pt.y - 10);
  }
  return pCircuit;
}

// A half adder drawn on the canvas: A and B in, the sum and the carry out.
std::shared_ptr<CDataModel> HalfAdder(bool bWithSources) {
  auto pCircuit = std::make_shared<CDataModel>();
  CDataModel& c = *pCircuit;
  const int nShift = bWithSources ? 1 : 0;
  CLogicSymbol* pA = Add(c, KIND_CNCT, nShift, 0);
  CLogicSymbol* pB = Add(c, KIND_CNCT, nShift, 1);
  CLogicSymbol* pXor = Add(c, KIND_XOR, nShift + 1, 0);
  CLogicSymbol* pAnd = Add(c, KIND_AND, nShift + 1, 1);
  CLogicSymbol* pS = Add(c, KIND_CNCT, nShift + 2, 0);
  CLogicSymbol* pC = Add(c, KIND_CNCT, nShift + 2, 1);
  c.AddLink(Out(pA), In(pXor, 0));
  c.AddLink(Out(pB), In(pXor, 1));
  c.AddLink(Out(pA), In(pAnd, 0));
  c.AddLink(Out(pB), In(pAnd, 1));
  c.AddLink(Out(pXor), In(pS));
  c.AddLink(Out(pAnd), In(pC));
  if (bWithSources) {
    c.AddLink(Out(AddData(c, 0, 0, 1)), In(pA));
    c.AddLink(Out(AddData(c, 0, 1, 1)), In(pB));
    const POINT ptS = At(4, 0), ptC = At(4, 1);
    AddLabel(c, "Suma", ptS.x - 25, ptS.y - 10);
    AddLabel(c, "Acarreo", ptC.x - 25, ptC.y - 10);
  }
  return pCircuit;
}

std::unique_ptr<CMacroSymbol> SumaMacro() {
  std::unique_ptr<CMacroSymbol> pMacro = MakeMacroFromCircuit(HalfAdder(false), "SUMA", "semisumador");
  pMacro->m_rcFrame.top -= 30;  // room for the frame's "MACRO" above the gates
  pMacro->PlaceAt(At(5, 0).x, At(5, 0).y);
  return pMacro;
}

// Two placed copies of SUMA, each fed by its own data symbols.
std::unique_ptr<CDataModel> Macros(const CMacroSymbol& suma) {
  auto pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *pCircuit;
  const int bits[2][2] = {{1, 0}, {1, 1}};
  for (int k = 0; k < 2; ++k) {
    const int r = 3 * k;
    std::unique_ptr<CMacroSymbol> pCopy = CMacroSymbol::DuplicateMacro(suma);
    pCopy->MoveTo(At(2, r).x, At(2, r).y);
    CMacroSymbol* pMacro = pCopy.get();
    c.AddSymbol(std::move(pCopy));
    for (int i = 0; i < 2; ++i) c.AddLink(Out(AddData(c, 0, r + i, bits[k][i])), In(pMacro, i));
    for (int i = 0; i < 2; ++i) c.AddLink(Out(pMacro, i), In(Add(c, KIND_CNCT, 4, r + i)));
  }
  return pCircuit;
}

// The decoder driving a 4-bit encoder, eight data symbols on an 8-bit encoder, and a
// pulse generator on a contactor.
std::unique_ptr<CDataModel> Numbers() {
  auto pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *pCircuit;
  auto* pDecoder = static_cast<CSymbolDECODER4*>(Add(c, KIND_DECODER4, 0, 0));
  pDecoder->m_nNumber = 9;
  CLogicSymbol* pEnc4 = Add(c, KIND_ENCODER4, 2, 0);
  for (size_t i = 0; i < 4; ++i) c.AddLink(Out(pDecoder, i), In(pEnc4, i));
  CLogicSymbol* pEnc8 = Add(c, KIND_ENCODER8, 5, 0);
  const int bits[8] = {1, 0, 1, 0, 0, 1, 1, 0};  // 0x65 = 101
  for (int i = 0; i < 8; ++i)
    c.AddLink(Out(AddData(c, 4 - (i / 4), i % 4, bits[i])), In(pEnc8, static_cast<size_t>(i)));
  auto* pPulse = static_cast<CSymbol_PULSE*>(Add(c, KIND_PULSE, 0, 3));
  pPulse->m_nInterval = 5;
  pPulse->m_nState = 1;
  c.AddLink(Out(pPulse), In(Add(c, KIND_CNCT, 1, 3)));
  return pCircuit;
}

// Labels in several formats.
std::unique_ptr<CDataModel> Texts() {
  auto pCircuit = std::make_unique<CDataModel>();
  CDataModel& c = *pCircuit;
  AddLabel(c, "Texto normal", 40, 30);
  CLogicText* pBold = AddLabel(c, "Negrita", 40, 80);
  pBold->m_nWeight = 700;
  pBold->m_nPointSize = 14;
  CLogicText* pItalic = AddLabel(c, "Cursiva subrayada", 40, 130);
  pItalic->m_bItalic = TRUE;
  pItalic->m_bUnderline = TRUE;
  CLogicText* pColour = AddLabel(c, "Texto rojo\r\nsobre fondo amarillo", 260, 30);
  pColour->m_crText = RGB(200, 0, 0);
  pColour->m_bTransparent = FALSE;
  pColour->m_crBack = RGB(255, 255, 150);
  pColour->m_nAlign = 1;
  CLogicText* pFramed = AddLabel(c, "Con marco", 260, 110);
  pFramed->m_bFrame = TRUE;
  pFramed->m_crFrame = RGB(0, 0, 200);
  pFramed->m_nPointSize = 16;
  CLogicText* pTurned = AddLabel(c, "Vertical", 480, 150);
  pTurned->m_nAngle = 90;
  return pCircuit;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: kestrune-manual-circuits DIR\n");
    return 64;
  }
  EnsureGuiApplication();  // label measuring needs fonts
  const std::string dir = argv[1];
  bool bOk = WriteCircuit(dir, "puertas.ktc", *Gates());
  bOk = WriteCircuit(dir, "semisumador.ktc", *HalfAdder(true)) && bOk;
  const std::unique_ptr<CMacroSymbol> pSuma = SumaMacro();
  bOk = Write(dir + "/SUMA.mtc", WriteMacroFile(pSuma.get())) && bOk;
  bOk = WriteCircuit(dir, "macros.ktc", *Macros(*pSuma)) && bOk;
  bOk = WriteCircuit(dir, "numeros.ktc", *Numbers()) && bOk;
  bOk = WriteCircuit(dir, "textos.ktc", *Texts()) && bOk;
  return bOk ? 0 : 1;
}
