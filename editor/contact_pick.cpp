/*
 * Finds the contact for a mouse press in up to three passes, where the first hit wins: the given
 * reach, then the contactors' rings, then the reach the host gives for the current zoom. Inputs
 * can be limited to contacts without links, while outputs accept linked ones too.
 */
#include "editor/contact_pick.h"

#include <cmath>

#include "editor/tool_host.h"
#include "model/data_model.h"

namespace {

bool OnContactorRing(const CLogicSymbol& symbol, POINT pt) {
  if (symbol.Kind() != KIND_CNCT) return false;
  // Widened to double before subtracting, so that coordinates far apart cannot overflow an int.
  const double dx = static_cast<double>(symbol.Pos().x) - pt.x;
  const double dy = static_cast<double>(symbol.Pos().y) - pt.y;
  // The border is excluded: an offset of (5, 5) is about 7.07 away and hits, (8, 0) misses.
  return std::sqrt(dx * dx + dy * dy) < static_cast<double>(CONTACTOR_RING_RADIUS);
}

// The contactor's contacts sit at the centre of its ring: a press anywhere on the ring
// is meant for them.
CLogicContact* ContactorContactAt(const CDataModel& circuit, bool bOutput, BOOL bFreeOnly, POINT pt) {
  for (const auto& pSymbol : circuit.GetSymbols()) {
    // A ring whose contacts are all refused does not end the search; an overlapping contactor
    // later in the list may still offer one.
    if (!OnContactorRing(*pSymbol, pt)) continue;
    for (const auto& pContact : bOutput ? pSymbol->Outputs() : pSymbol->Inputs())
      if (!bFreeOnly || pContact->m_nLinks == 0) return pContact.get();
  }
  return nullptr;
}

}  // namespace

CLogicContact* PickOutputContact(const CDataModel& circuit, const CToolHost& host, unsigned nPixels, POINT pt) {
  if (CLogicContact* p = circuit.FindOutputContact(nPixels, pt.x, pt.y)) return p;
  if (CLogicContact* p = ContactorContactAt(circuit, true, FALSE, pt)) return p;
  const unsigned nWider = host.PickRadius(nPixels);
  return nWider > nPixels ? circuit.FindOutputContact(nWider, pt.x, pt.y) : nullptr;
}

CLogicContact* PickInputContact(const CDataModel& circuit, const CToolHost& host, unsigned nPixels, BOOL bFreeOnly,
                                POINT pt) {
  if (CLogicContact* p = circuit.FindInputContact(nPixels, bFreeOnly, pt.x, pt.y)) return p;
  if (CLogicContact* p = ContactorContactAt(circuit, false, bFreeOnly, pt)) return p;
  const unsigned nWider = host.PickRadius(nPixels);
  return nWider > nPixels ? circuit.FindInputContact(nWider, bFreeOnly, pt.x, pt.y) : nullptr;
}
