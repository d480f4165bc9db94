// The registry of the seventeen storable classes, by the names files give them: every
// file read and every in-memory copy creates its objects through it.
#pragma once

#include "platform/object.h"

// Built once on first use and never changed afterwards.
const CClassRegistry& KestruneClasses();
