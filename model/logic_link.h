#pragma once

#include "model/logic_contact.h"

// A wire from an output contact to an input contact. It owns neither.
class CLogicLink : public CObject {
  DECLARE_SERIAL(CLogicLink)
 public:
  CLogicContact* m_pSource = nullptr;
  CLogicContact* m_pTarget = nullptr;
  BOOL m_bSelected = FALSE;
  BOOL m_bMarked = FALSE;

  void Propagate() { m_pTarget->m_nValue = m_pSource->m_nValue; }
  void Serialize(CArchive& ar) override;
};
