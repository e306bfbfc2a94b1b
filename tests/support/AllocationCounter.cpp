/*
 * Replaces the C allocation functions and every form of operator new and delete with thin
 * forwarders to glibc's internal entry points. Each allocating call adds to a thread-local tally
 * while that thread's counting flag is set; frees are never counted. ScopedAllocationCount turns
 * the flag on and reports how much the tally has grown since it was made.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// glibc's own entry points, so the replacements below can forward to them.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
extern "C" void __libc_free (void*);

namespace
{
// Thread-local, so allocations made on other threads never enter this thread's count.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void note() noexcept
{
    if (counting)
        ++allocations;
}

void* allocate (std::size_t size)
{
    note();
    // A zero-byte request asks for one byte, so operator new still returns a distinct non-null
    // pointer.
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    note();
    if (void* p = __libc_memalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

extern "C"
{
void* malloc (std::size_t size)
{
    note();
    return __libc_malloc (size);
}

void* calloc (std::size_t n, std::size_t size)
{
    note();
    return __libc_calloc (n, size);
}

void* realloc (void* p, std::size_t size)
{
    note();
    return __libc_realloc (p, size);
}

void free (void* p) { __libc_free (p); }
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms return null on failure instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void operator delete (void* p) noexcept { __libc_free (p); }
void operator delete[] (void* p) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }

// The previous flag is saved and restored, so nested scopes keep counting on until the outermost
// one ends. An inner scope's allocations also appear in the outer scope's count.
ScopedAllocationCount::ScopedAllocationCount() : start (allocations), wasCounting (counting)
{
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount() { counting = wasCounting; }

// With the tally at 3 when this object was made and 5 now, count returns 2.
std::size_t ScopedAllocationCount::count() const { return allocations - start; }
