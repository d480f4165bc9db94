// Small builders shared by the symbol tests: place copies of prototypes in a circuit,
// wire them, and send objects through an archive and back.
#pragma once

#include <memory>
#include <vector>

#include "model/data_model.h"
#include "platform/archive.h"
#include "symbols/symbol_classes.h"
#include "symbols/symbol_common.h"

// A placed copy of a kind's prototype, appended to the circuit and moved to (x, y).
template <class T>
T* Place(CDataModel& model, int x, int y) {
  T prototype(kPrototype);
  auto pCopy = std::make_unique<T>(prototype);
  pCopy->MoveTo(x, y);
  T* p = pCopy.get();
  model.AddSymbol(std::move(pCopy));
  return p;
}

inline CLogicLink* Connect(CDataModel& model, CLogicContact* pFrom, CLogicContact* pTo) {
  return model.AddLink(pFrom, pTo);
}

inline std::vector<uint8_t> StoreObject(const CObject& obj) {
  CArchive ar(CArchive::store, KestruneClassRegistry());
  ar.WriteObject(&obj);
  return ar.Buffer();
}

template <class T>
std::unique_ptr<T> LoadObject(const std::vector<uint8_t>& bytes, const CRuntimeClass* pRequired) {
  CArchive ar(CArchive::load, KestruneClassRegistry(), bytes);
  return ar.ReadOwnedObject<T>(pRequired);
}

// Stores an object and reads it back, requiring the same class.
template <class T>
std::unique_ptr<T> RoundTrip(const T& obj) {
  return LoadObject<T>(StoreObject(obj), obj.GetRuntimeClass());
}

// The bytes of a symbol body, written by hand: common part with no contacts.
inline void WriteBareCommonPart(CArchive& ar, int32_t nKind, POINT pt, RECT rc) {
  ar << nKind;
  ar.WritePoint(pt);
  ar.WriteRect(rc);
  ar << int32_t{0} << int32_t{0};
}

// A record of class pClass (first in the stream) with the given body writer.
template <class Body>
std::vector<uint8_t> HandMadeRecord(const char* className, Body writeBody) {
  CArchive ar(CArchive::store, KestruneClassRegistry());
  ar << uint16_t{0xFFFF} << uint16_t{0};
  const std::string name(className);
  ar << static_cast<uint16_t>(name.size());
  ar.Write(name.data(), name.size());
  writeBody(ar);
  return ar.Buffer();
}
