/*
 * Supplies the model tests with a simple symbol class, the registries it needs and short helpers
 * to build, store and reload circuits. Symbols are created here but handed to the model, which
 * owns them, so the helpers return plain pointers that are valid only while the model keeps the
 * object. The store helpers write through an archive that knows the classes in TestRegistry, and
 * LoadModel reads the bytes back with the same registry.
 */
#include "tests/model/model_fixtures.h"

IMPLEMENT_SERIAL(CTestSymbol, CLogicSymbol, 0)

CTestSymbol::CTestSymbol(int nKind, int x, int y, int nInputs, int nOutputs) {
  // The kind must be set before the picture is looked up from it, and the bounds must be set
  // around the origin before MoveTo, which shifts them to (x, y). Contacts come after the move
  // because they are placed from the current anchor.
  m_nKind = nKind;
  UpdateBitmapId();
  m_rcBounds = RECT{-30, -25, 30, 25};
  MoveTo(x, y);
  AddInputs(nInputs);
  AddOutputs(nOutputs);
  m_bFloating = FALSE;
}

// Only the first input and first output take part; further contacts are ignored. Any nonzero input
// counts as 1, so an input of 5 gives 0, or 1 when m_bBuffer is set.
void CTestSymbol::Evaluate() {
  if (m_outputs.empty()) return;
  if (m_inputs.empty()) {
    m_outputs.front()->m_nValue = m_nBit;
    return;
  }
  const int nIn = m_inputs.front()->m_nValue != 0 ? 1 : 0;
  m_outputs.front()->m_nValue = m_bBuffer ? nIn : 1 - nIn;
}

void CTestSymbol::GetBodyRect(RECT& rc) const {
  rc = m_rcBounds;
  // The negative inflation takes 8 off the top and bottom: bounds of 25 above and below the anchor
  // leave a body of 17.
  if (m_nKind != KIND_TEXT) InflateRect(&rc, 0, -8);
}

const CClassRegistry& TestRegistry() {
  // Built once on first use and then shared by all callers, as is the table in TestKinds.
  static const CClassRegistry registry = [] {
    CClassRegistry r;
    r.Register(RUNTIME_CLASS(CTestSymbol));
    r.Register(RUNTIME_CLASS(CLogicContact));
    r.Register(RUNTIME_CLASS(CLogicLink));
    r.Register(RUNTIME_CLASS(CDataModel));
    return r;
  }();
  return registry;
}

const CSymbolKindRegistry& TestKinds() {
  static const CSymbolKindRegistry kinds([] {
    std::vector<CSymbolKindInfo> rows;
    const auto add = [&](int nKind, UINT nBitmapId, const char* lpszPrefix = nullptr, int nWidth = 0,
                         SymbolRowSide nSide = ROW_SIDE_NONE) {
      CSymbolKindInfo row;
      row.nKind = nKind;
      row.nBitmapId = nBitmapId;
      // The flag marks a macro as having its own picture, so the 344 in its row does not replace
      // the number a macro symbol already carries.
      row.bOwnPicture = nKind == KIND_MACRO;
      row.lpszRowPrefix = lpszPrefix;
      row.nRowWidth = nWidth;
      row.nRowSide = nSide;
      rows.push_back(row);
    };
    add(KIND_NOT, 316);
    add(KIND_AND, 314);
    add(KIND_XOR, 319);
    add(KIND_OR, 317);
    add(KIND_NAND, 315);
    add(KIND_NOR, 318);
    add(KIND_DATA, 323, "D", 1, ROW_SIDE_OUTPUTS);
    add(KIND_PULSE, 332, "P", 1, ROW_SIDE_OUTPUTS);
    add(KIND_ENCODER4, 324, "E4-", 8, ROW_SIDE_INPUTS);
    add(KIND_DECODER4, 326, "DEC", 8, ROW_SIDE_OUTPUTS);
    add(KIND_ENCODER8, 338, "E8-", 8, ROW_SIDE_INPUTS);
    add(KIND_MACRO, 344);
    add(KIND_CNCT, 346);
    add(KIND_TEXT, 0);
    return rows;
  }());
  return kinds;
}

CLogicLink* Join(CDataModel& model, CLogicContact* pSource, CLogicContact* pTarget) {
  return model.AddLink(pSource, pTarget);
}

CTestSymbol* AddSymbol(CDataModel& model, int nKind, int x, int y, int nInputs, int nOutputs) {
  // The cast down is valid because the object handed over was just made as a CTestSymbol.
  return static_cast<CTestSymbol*>(model.AddSymbol(std::make_unique<CTestSymbol>(nKind, x, y, nInputs, nOutputs)));
}

std::vector<uint8_t> StoreModel(const CDataModel& model) {
  CArchive ar(CArchive::store, TestRegistry());
  model.Store(ar);
  return ar.Buffer();
}

std::vector<uint8_t> StoreSelectionOf(const CDataModel& model) {
  CArchive ar(CArchive::store, TestRegistry());
  model.StoreSelection(ar);
  return ar.Buffer();
}

std::unique_ptr<CDataModel> LoadModel(const std::vector<uint8_t>& bytes) {
  auto pModel = std::make_unique<CDataModel>();
  CArchive ar(CArchive::load, TestRegistry(), bytes);
  pModel->Serialize(ar);
  return pModel;
}
