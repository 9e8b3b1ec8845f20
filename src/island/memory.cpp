/*
 * Allocates table blocks and, on Linux, advises the kernel about their pages; elsewhere the advice
 * calls do nothing. Blocks of at least kLargeBlock are aligned to it and rounded up to whole
 * multiples of it so huge pages can back them. freeBlock frees either kind with free.
 */
#include "island/memory.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace isd {

void adviseHugePages(const void* p, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // The start is rounded up and the end down, so only whole huge pages inside the range are
  // advised, and a range holding none gets no call.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kLargeBlock - 1) & ~(kLargeBlock - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kLargeBlock - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

void populatePages(void* p, size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  const uintptr_t page = 4096;
  const uintptr_t begin = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(p) + bytes;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)bytes;
#endif
}

void releasePages(void* p, size_t bytes) {
#if defined(__linux__) && defined(MADV_DONTNEED)
  const uintptr_t page = 4096;
  // Only whole pages inside the range are dropped, so bytes sharing a page with neighbouring data
  // keep their contents.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
  (void)p;
  (void)bytes;
#endif
}

char* allocateBlock(size_t bytes) {
  if (bytes < kLargeBlock) {
    // One byte is asked for when bytes is zero, so a null result always means failure.
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) throw std::bad_alloc();
    return static_cast<char*>(p);
  }
  const size_t rounded = (bytes + kLargeBlock - 1) & ~(kLargeBlock - 1);
  void* p = std::aligned_alloc(kLargeBlock, rounded);
  if (!p) throw std::bad_alloc();
  adviseHugePages(p, rounded);
  return static_cast<char*>(p);
}

void freeBlock(char* p, size_t /*bytes*/) noexcept {
  std::free(p);
}

}  // namespace isd
