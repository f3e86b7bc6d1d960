#pragma once

#include <cstddef>

namespace engine {

/// Recycles coroutine frames by size class so that starting a routine on a warm pool allocates nothing:
/// a round starts its three routines every shot. Under AddressSanitizer frames come from the heap, so
/// a use after a routine ended is still caught.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
