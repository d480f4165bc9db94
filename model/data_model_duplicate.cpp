#include "model/data_model.h"

#include "model/circuit_addition.h"

// The copy goes through the same object encoding as a file, so every symbol kind
// copies itself exactly as it would be saved and read back.
std::unique_ptr<CDataModel> CDataModel::DuplicateSelection(const CClassRegistry& registry) const {
  CArchive store(CArchive::store, registry);
  StoreSelection(store);
  StoreCircuitAddition(store);
  CArchive load(CArchive::load, registry, store.Buffer());
  auto pCopy = std::make_unique<CDataModel>();
  pCopy->Serialize(load);
  LoadCircuitAddition(load);

  // The copied counts came from the originals; only the copied links count now.
  pCopy->RecountLinks();
  return pCopy;
}

void CDataModel::MergeDuplicate(std::unique_ptr<CDataModel> pCopy) {
  if (pCopy == nullptr) return;
  pCopy->SelectAll(TRUE);
  SaveSelection();
  SelectAll(FALSE);
  AppendCircuit(*pCopy);
}
