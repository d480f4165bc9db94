#pragma once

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
  int32_t m_nLinks = 0;  // links of the circuit that end here
  RECT m_rcDot{};        // the dot as last drawn
  BOOL m_bSelected = FALSE;  // not stored

  void Serialize(CArchive& ar) override;
};
