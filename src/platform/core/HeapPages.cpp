#include "platform/core/HeapPages.h"

#if defined(__linux__) && !defined(__ANDROID__) && defined(__GLIBC__) && defined(__LP64__)
#define SY_LARGE_HEAP_PAGES 1
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#undef SY_LARGE_HEAP_PAGES
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#undef SY_LARGE_HEAP_PAGES
#endif
#endif

#ifdef SY_LARGE_HEAP_PAGES
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>
#endif

namespace sy {

bool useLargeHeapPages(std::size_t reserve) {
#ifdef SY_LARGE_HEAP_PAGES
    static bool done = false;
    if (done) return false;
    done = true;
    constexpr std::uintptr_t kPage = std::uintptr_t(2) << 20;
    // Freed memory stays in the heap (given back, it would come again as small pages), and the
    // heap grows in large steps.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_TOP_PAD, int(64u << 20));
    mallopt(M_MMAP_THRESHOLD, int(32u << 20));
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // The allocator grows its heap to hold these and keeps it when they are freed: the address
    // space is reserved, and no page of it is touched but a header every 16 MiB.
    std::vector<void*> blocks;
    constexpr std::size_t kBlock = std::size_t(16) << 20;
    for (std::size_t got = 0; got < reserve; got += kBlock) {
        void* p = std::malloc(kBlock - 64);
        if (!p) break;
        blocks.push_back(p);
    }
    for (void* p : blocks) std::free(p);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (start + kPage - 1) & ~(kPage - 1), to = end & ~(kPage - 1);
    if (to <= from) return false;
    return madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
#else
    (void)reserve;
    return false;
#endif
}

}  // namespace sy
