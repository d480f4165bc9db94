#include "platform/object.h"

// The root of every run-time class chain; it cannot be created from a stream.
const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

// A plain object has nothing of its own to store.
void CObject::Serialize(CArchive&) {}
