#include "editor/shown_values.h"

#include <algorithm>
#include <utility>

#include "editor/circuit_painter.h"
#include "model/data_model.h"

CShownChange CShownValues::Take(const CDataModel& circuit) {
  m_scratch.clear();
  m_scratchEnds.clear();
  for (const auto& pSymbol : circuit.GetSymbols()) {
    for (const auto& pContact : pSymbol->Inputs()) m_scratch.push_back({pContact.get(), pContact->m_nValue});
    for (const auto& pContact : pSymbol->Outputs()) m_scratch.push_back({pContact.get(), pContact->m_nValue});
    // A display shows its number a step after its inputs took it, and a pulse generator
    // its level a step before its output does.
    m_scratch.push_back({nullptr, pSymbol->ShownState()});
    m_scratchEnds.push_back(static_cast<uint32_t>(m_scratch.size()));
  }
  const bool bSameContacts =
      m_bKnown && m_scratchEnds == m_symbolEnds &&
      std::equal(m_scratch.begin(), m_scratch.end(), m_values.begin(),
                 [](const CShownValue& a, const CShownValue& b) { return a.pContact == b.pContact; });
  CShownChange change;
  if (!bSameContacts) {
    change.bAll = true;
  } else {
    // The symbols whose values changed, and the inputs among them: a link has its target's
    // colour.
    m_changedInputs.clear();
    const SymbolList& symbols = circuit.GetSymbols();
    size_t nSymbol = 0;
    for (size_t i = 0; i < m_scratch.size(); ++i) {
      if (m_scratch[i].nValue == m_values[i].nValue) continue;
      while (m_symbolEnds[nSymbol] <= i) ++nSymbol;
      UnionRect(&change.rcArea, change.rcArea, SymbolPaintArea(*symbols[nSymbol]));
      const CLogicContact* pContact = m_scratch[i].pContact;
      if (pContact != nullptr && pContact->m_nType == CONTACT_INPUT) m_changedInputs.push_back(pContact);
    }
    // Links painted otherwise than as the circuit has them now: their areas are unknown.
    if (!m_changedInputs.empty() && m_linkRoutes.size() != circuit.GetLinks().size()) {
      change.bAll = true;
    } else if (!m_changedInputs.empty()) {
      std::sort(m_changedInputs.begin(), m_changedInputs.end());
      const LinkList& links = circuit.GetLinks();
      for (size_t i = 0; i < links.size(); ++i)
        if (std::binary_search(m_changedInputs.begin(), m_changedInputs.end(), links[i]->m_pTarget))
          UnionRect(&change.rcArea, change.rcArea, m_linkRoutes[i]);
    }
  }
  m_values.swap(m_scratch);
  m_symbolEnds.swap(m_scratchEnds);
  m_bKnown = true;
  return change;
}
