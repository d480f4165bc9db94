#pragma once

#include <cstddef>
#include <cstdint>

#include "model/symbol_kind.h"
#include "platform/archive.h"
#include "platform/geometry.h"

// A connection point, owned by exactly one symbol.
class CLogicContact : public CObject {
  DECLARE_SERIAL(CLogicContact)
 public:
  int32_t m_nType = CONTACT_INPUT;
  int32_t m_nValue = 0;
  POINT m_ptPos{};
  int32_t m_nLinks = 0;      // links of the circuit that end here
  RECT m_rcDot{};            // the dot as last drawn
  BOOL m_bSelected = FALSE;  // not stored

  // A stored link count beyond this is refused on reading: no drawing comes near that
  // many links at one contact. Counting a new link stops here, so the count never
  // overflows and a saved count always reads back.
  static constexpr int32_t kMaxLinks = 1 << 24;
  void CountNewLink() {
    if (m_nLinks < kMaxLinks) ++m_nLinks;
  }

  void Serialize(CArchive& ar) override;

  // Contacts live in the contact pool (model/contact_pool.h), side by side in the order
  // they are made.
  static void* operator new(size_t nBytes);
  static void operator delete(void* p, size_t nBytes) noexcept;
};
