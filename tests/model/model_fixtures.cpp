#include "tests/model/model_fixtures.h"

IMPLEMENT_SERIAL(CTestSymbol, CLogicSymbol, 0)

CTestSymbol::CTestSymbol(int nKind, int x, int y, int nInputs, int nOutputs) {
  m_nKind = nKind;
  UpdateBitmapId();
  m_rcBounds = RECT{-30, -25, 30, 25};
  MoveTo(x, y);
  AddInputs(nInputs);
  AddOutputs(nOutputs);
  m_bFloating = FALSE;
}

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
  if (m_nKind != KIND_TEXT) InflateRect(&rc, 0, -8);
}

const CClassRegistry& TestRegistry() {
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

CLogicLink* Join(CDataModel& model, CLogicContact* pSource, CLogicContact* pTarget) {
  return model.AddLink(pSource, pTarget);
}

CTestSymbol* AddSymbol(CDataModel& model, int nKind, int x, int y, int nInputs, int nOutputs) {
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
