#include "editor/contact_pick.h"

#include "editor/tool_host.h"
#include "model/data_model.h"

CLogicContact* PickOutputContact(const CDataModel& circuit, const CToolHost& host, unsigned nPixels, POINT pt) {
  if (CLogicContact* p = circuit.FindOutputContact(nPixels, pt.x, pt.y)) return p;
  const unsigned nWider = host.PickRadius(nPixels);
  return nWider > nPixels ? circuit.FindOutputContact(nWider, pt.x, pt.y) : nullptr;
}

CLogicContact* PickInputContact(const CDataModel& circuit, const CToolHost& host, unsigned nPixels, BOOL bFreeOnly,
                                POINT pt) {
  if (CLogicContact* p = circuit.FindInputContact(nPixels, bFreeOnly, pt.x, pt.y)) return p;
  const unsigned nWider = host.PickRadius(nPixels);
  return nWider > nPixels ? circuit.FindInputContact(nWider, bFreeOnly, pt.x, pt.y) : nullptr;
}
