// Every malloc, calloc and realloc of the test program (the toolkit's
// included, and operator new, which goes through malloc) passes through here
// on its way to the C library's allocator, which is told the size only.
#include "AllocationWatch.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define HP_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HP_UNDER_ASAN 1
#endif
#endif

namespace {
std::atomic<std::size_t> largest{0};
} // namespace

#ifndef HP_UNDER_ASAN
namespace {
void note(std::size_t n)
{
    std::size_t seen = largest.load(std::memory_order_relaxed);
    while (n > seen && !largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
}
} // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

void* malloc(std::size_t n)
{
    note(n);
    return __libc_malloc(n);
}

void* calloc(std::size_t count, std::size_t size)
{
    std::size_t total = 0;
    note(__builtin_mul_overflow(count, size, &total) ? std::size_t(-1) : total);
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t n)
{
    note(n);
    return __libc_realloc(p, n);
}
}
#endif

namespace allocwatch {

bool Available()
{
#ifdef HP_UNDER_ASAN
    return false;
#else
    return true;
#endif
}

void Reset() { largest.store(0, std::memory_order_relaxed); }
std::size_t Largest() { return largest.load(std::memory_order_relaxed); }

} // namespace allocwatch

// Not for the sources compiled after this one in a batch.
#undef HP_UNDER_ASAN
