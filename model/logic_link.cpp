#include "model/logic_link.h"

IMPLEMENT_SERIAL(CLogicLink, CObject, 0)

// Both ends are normally back-references to contacts already stored inside their
// symbols; the circuit that reads the link checks that they really belong to it.
void CLogicLink::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(m_pSource);
    ar.WriteObject(m_pTarget);
  } else {
    m_pSource = static_cast<CLogicContact*>(ar.ReadObject(RUNTIME_CLASS(CLogicContact)));
    m_pTarget = static_cast<CLogicContact*>(ar.ReadObject(RUNTIME_CLASS(CLogicContact)));
  }
}
