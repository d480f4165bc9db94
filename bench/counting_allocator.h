// Counts the heap: allocations made and bytes live (with their peak), through replacements
// of the global operator new and delete. Include it in exactly one file of a program.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

struct CHeapCounters {
  std::atomic<size_t> nAllocations{0};
  std::atomic<size_t> nLiveBytes{0};
  std::atomic<size_t> nPeakBytes{0};

  // Starts a new peak from what is live now.
  void ResetPeak() { nPeakBytes = nLiveBytes.load(); }
};

inline CHeapCounters g_heap;  // the benchmark's own instrument, not program state

namespace heap_detail {
inline void* Allocate(size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  ++g_heap.nAllocations;
  const size_t nLive = g_heap.nLiveBytes += malloc_usable_size(p);
  size_t nPeak = g_heap.nPeakBytes.load();
  while (nLive > nPeak && !g_heap.nPeakBytes.compare_exchange_weak(nPeak, nLive)) {
  }
  return p;
}
inline void Release(void* p) {
  if (p == nullptr) return;
  g_heap.nLiveBytes -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace heap_detail

void* operator new(size_t n) { return heap_detail::Allocate(n); }
void* operator new[](size_t n) { return heap_detail::Allocate(n); }
void operator delete(void* p) noexcept { heap_detail::Release(p); }
void operator delete[](void* p) noexcept { heap_detail::Release(p); }
void operator delete(void* p, size_t) noexcept { heap_detail::Release(p); }
void operator delete[](void* p, size_t) noexcept { heap_detail::Release(p); }
