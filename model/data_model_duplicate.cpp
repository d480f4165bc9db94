#include "model/data_model.h"

// The copy goes through the same object encoding as a file, so every symbol kind
// copies itself exactly as it would be saved and read back.
std::unique_ptr<CDataModel> CDataModel::DuplicateSelection(const CClassRegistry& registry) {
  // Only this store may see the flag: a later save must always hold the whole circuit.
  const BOOL bWasSelectionOnly = m_bSelectionOnly;
  m_bSelectionOnly = TRUE;
  std::vector<uint8_t> bytes;
  try {
    CArchive store(CArchive::store, registry);
    store.WriteObject(this);
    bytes = store.Buffer();
  } catch (...) {
    m_bSelectionOnly = bWasSelectionOnly;
    throw;
  }
  m_bSelectionOnly = bWasSelectionOnly;

  CArchive load(CArchive::load, registry, std::move(bytes));
  std::unique_ptr<CDataModel> pCopy = load.ReadOwnedObject<CDataModel>(RUNTIME_CLASS(CDataModel));

  // The copied counts came from the originals; only the copied links count now.
  for (auto& pSymbol : pCopy->m_symbols) {
    for (auto& pContact : pSymbol->m_inputs) pContact->m_nLinks = 0;
    for (auto& pContact : pSymbol->m_outputs) pContact->m_nLinks = 0;
  }
  for (auto& pLink : pCopy->m_links) {
    pLink->m_pSource->CountNewLink();
    pLink->m_pTarget->CountNewLink();
  }
  return pCopy;
}

void CDataModel::MergeDuplicate(std::unique_ptr<CDataModel> pCopy) {
  if (pCopy == nullptr) return;
  pCopy->SelectAll(TRUE);
  SaveSelection();
  SelectAll(FALSE);
  for (auto& pSymbol : pCopy->m_symbols) m_symbols.push_back(std::move(pSymbol));
  for (auto& pLink : pCopy->m_links) m_links.push_back(std::move(pLink));
  pCopy->m_links.clear();
  pCopy->m_symbols.clear();
}
