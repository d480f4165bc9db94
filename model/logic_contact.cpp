#include "model/logic_contact.h"

#include <new>

#include "model/contact_pool.h"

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
    // The editor adds to and subtracts from the count; a negative or huge one is damage.
    if (m_nLinks < 0 || m_nLinks > kMaxLinks) throw CArchiveException(CArchiveException::badFormat);
    // The dot is recomputed from the position at every paint, so it is read as it was
    // stored and not held to the drawing range: a contact at the edge of that range
    // stores a dot a few pixels beyond it, and its file must still read back.
    ar >> m_rcDot.left >> m_rcDot.top >> m_rcDot.right >> m_rcDot.bottom;
  }
}

// A class derived from a contact, larger than one, comes from the heap.
void* CLogicContact::operator new(size_t nBytes) {
  return nBytes == contact_pool::SlotSize() ? contact_pool::Allocate() : ::operator new(nBytes);
}

void CLogicContact::operator delete(void* p, size_t nBytes) noexcept {
  if (p == nullptr) return;
  if (nBytes == contact_pool::SlotSize())
    contact_pool::Free(p);
  else
    ::operator delete(p);  // not the sized form: a compiler may leave it out
}
