#include "model/contact_pool.h"

#include <bit>
#include <cstdint>
#include <mutex>
#include <new>
#include <set>

#include "model/logic_contact.h"

#if defined(__SANITIZE_ADDRESS__)
#define KESTRUNE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRUNE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(KESTRUNE_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define KESTRUNE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KESTRUNE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
// Without the address sanitizer a freed slot is plain memory; with it, a contact read after
// it was deleted is reported as it would be from the heap.
#define KESTRUNE_POISON(p, n) ((void)(p), (void)(n))
#define KESTRUNE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
constexpr size_t kSlotBytes = sizeof(CLogicContact);
constexpr size_t kPageBytes = 4096;  // aligned to its size: a slot finds its page by masking

// A page: which slots are free, then the slots.
class CPage {
 public:
  static constexpr size_t kHeaderBytes = 16;
  static constexpr size_t kSlots = (kPageBytes - kHeaderBytes) / kSlotBytes;
  static_assert(kSlots <= 128 && kSlots >= 8, "two words of free bits cover a page");
  static_assert(kHeaderBytes % alignof(CLogicContact) == 0 && kSlotBytes % alignof(CLogicContact) == 0);

  static CPage* New() {
    CPage* pPage = new (::operator new (kPageBytes, std::align_val_t{kPageBytes})) CPage;
    KESTRUNE_POISON(pPage->Slot(0), kSlots * kSlotBytes);
    return pPage;
  }
  static void Delete(CPage* pPage) noexcept {
    KESTRUNE_UNPOISON(pPage->Slot(0), kSlots * kSlotBytes);
    pPage->~CPage();
    ::operator delete (pPage, std::align_val_t{kPageBytes});
  }
  static CPage* Of(void* pSlot) {
    return reinterpret_cast<CPage*>(reinterpret_cast<uintptr_t>(pSlot) & ~(uintptr_t{kPageBytes} - 1));
  }

  bool IsFull() const { return m_free[0] == 0 && m_free[1] == 0; }
  bool IsEmpty() const { return m_free[0] == kAllFree[0] && m_free[1] == kAllFree[1]; }

  // The lowest free slot; the page must not be full.
  void* Take() {
    const size_t nWord = m_free[0] != 0 ? 0 : 1;
    const size_t nBit = static_cast<size_t>(std::countr_zero(m_free[nWord]));
    m_free[nWord] &= m_free[nWord] - 1;
    void* pSlot = Slot(nWord * 64 + nBit);
    KESTRUNE_UNPOISON(pSlot, kSlotBytes);
    return pSlot;
  }
  void Give(void* pSlot) {
    const size_t nIndex = static_cast<size_t>(static_cast<char*>(pSlot) - static_cast<char*>(Slot(0))) / kSlotBytes;
    m_free[nIndex / 64] |= uint64_t{1} << (nIndex % 64);
    KESTRUNE_POISON(pSlot, kSlotBytes);
  }

 private:
  static constexpr uint64_t kAllFree[2] = {kSlots >= 64 ? ~uint64_t{0} : (uint64_t{1} << kSlots) - 1,
                                           kSlots <= 64    ? 0
                                           : kSlots == 128 ? ~uint64_t{0}
                                                           : (uint64_t{1} << (kSlots - 64)) - 1};

  void* Slot(size_t nIndex) { return reinterpret_cast<char*>(this) + kHeaderBytes + nIndex * kSlotBytes; }

  uint64_t m_free[2] = {kAllFree[0], kAllFree[1]};
};
static_assert(sizeof(CPage) == CPage::kHeaderBytes);

class CPool {
 public:
  void* Allocate() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_withRoom.empty()) m_withRoom.insert(CPage::New());
    CPage* pPage = *m_withRoom.begin();
    if (pPage == m_pSpare) m_pSpare = nullptr;
    void* pSlot = pPage->Take();
    if (pPage->IsFull()) m_withRoom.erase(m_withRoom.begin());
    return pSlot;
  }

  void Free(void* pSlot) noexcept {
    std::lock_guard<std::mutex> lock(m_mutex);
    CPage* pPage = CPage::Of(pSlot);
    const bool bWasFull = pPage->IsFull();
    pPage->Give(pSlot);
    // A page that had no room is not in the set; inserting it may fail only for lack of
    // memory, and then the page just stays unused until a contact of it is freed again.
    if (bWasFull) {
      try {
        m_withRoom.insert(pPage);
      } catch (const std::bad_alloc&) {
      }
    }
    if (!pPage->IsEmpty()) return;
    if (m_pSpare == nullptr) {
      m_pSpare = pPage;
      return;
    }
    m_withRoom.erase(pPage);
    CPage::Delete(pPage);
  }

 private:
  std::mutex m_mutex;
  std::set<CPage*> m_withRoom;  // pages with a free slot, lowest address first
  CPage* m_pSpare = nullptr;    // the one empty page kept
};

// Never destroyed: a contact owned by a static object may be freed at exit after it.
CPool& Pool() {
  static CPool* pPool = new CPool;
  return *pPool;
}
}  // namespace

namespace contact_pool {
size_t SlotSize() { return kSlotBytes; }
void* Allocate() { return Pool().Allocate(); }
void Free(void* pSlot) noexcept { Pool().Free(pSlot); }
}  // namespace contact_pool
