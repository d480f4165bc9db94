// Where contacts live: pages of slots handed out lowest address first.
//
// Contacts made one after another (a symbol's columns, the symbols of a file read in
// order) then lie side by side at one distance, however the heap was used before: the
// timing recorder reads a bus of such contacts from its first address and that distance,
// and a logic step walks fewer cache lines. A freed slot is taken again before any higher
// one; a page left with no contact goes back to the heap, but for one kept for the next
// contacts. It is the process's one store of contacts, as the heap is of everything else,
// and knows nothing of circuits: a contact is made before any circuit holds it (a
// prototype, a clone, a symbol being read). Safe to use from any thread (the analysis and
// the test vectors build circuits on their workers).
#pragma once

#include <cstddef>

namespace contact_pool {
// The size of the objects the pool holds.
size_t SlotSize();
// A slot of SlotSize() bytes, suitably aligned for a contact. Throws std::bad_alloc.
void* Allocate();
// Gives back a slot that Allocate handed out.
void Free(void* pSlot) noexcept;
}  // namespace contact_pool
