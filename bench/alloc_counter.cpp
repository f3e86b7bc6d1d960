/*
 * Replaces the program's global operator new and delete so that heap allocations can be counted.
 * The plain and aligned forms of new end in Allocate or AllocateAligned, which raise one shared
 * counter and take memory from the C heap; the forms of delete give it back with free and leave
 * the counter alone. The count therefore only grows, and a caller compares two readings.
 */
#include "bench/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
namespace {

// Constant-initialised, so allocations made by other static initialisers before main are counted
// too. Relaxed order is enough because no other data is published through the counter.
std::atomic<std::uint64_t> gAllocs{0};

void* Allocate(std::size_t size) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but operator new must return a non-null pointer even for size
    // zero.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    // A request of 100 bytes at alignment 64 is rounded to 128. Size zero rounds to 0 and takes
    // one alignment unit instead.
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

std::uint64_t AllocCount() {
    return gAllocs.load(std::memory_order_relaxed);
}

}  // namespace bench

// Every replaceable form is defined so that no allocation escapes the count and every block is released by
// the matching function.
void* operator new(std::size_t size) {
    return bench::Allocate(size);
}
void* operator new[](std::size_t size) {
    return bench::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The exception has to be caught here: leaving a noexcept function would terminate the
    // program, and this form reports failure as null.
    try {
        return bench::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    // Forwards to the single-object form, so the request is counted once.
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return bench::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return bench::AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return bench::AllocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// free also releases blocks from aligned_alloc, so the alignment is not needed.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
