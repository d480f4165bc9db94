#include "model/logic_contact.h"

IMPLEMENT_SERIAL(CLogicContact, CObject, 0)

// 36 bytes: type, value, position, link count, dot rectangle. The selection flag stays in memory.
void CLogicContact::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nType << m_nValue;
    ar.WritePoint(m_ptPos);
    ar << m_nLinks;
    ar.WriteRect(m_rcDot);
  } else {
    ar >> m_nType >> m_nValue;
    ar.ReadPoint(m_ptPos);
    ar >> m_nLinks;
    ar.ReadRect(m_rcDot);
  }
}
