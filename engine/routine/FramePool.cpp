#include "engine/routine/FramePool.h"

#include <array>
#include <cstdint>
#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = true;
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled; larger ones are rare
// Each block remembers its class in a header: the size handed to a frame's delete is not trusted to match
// the size its new was given on every compiler.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kUnpooled = kClasses;

struct FreeFrame {
    FreeFrame* next;
};

std::array<FreeFrame*, kClasses>& FreeLists() {
    static std::array<FreeFrame*, kClasses> lists{};
    return lists;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (!kPooling || cls >= kClasses) cls = kUnpooled;
    unsigned char* block = nullptr;
    if (cls != kUnpooled && FreeLists()[cls]) {
        FreeFrame* frame = FreeLists()[cls];
        FreeLists()[cls] = frame->next;
        block = reinterpret_cast<unsigned char*>(frame);
    } else {
        block =
            static_cast<unsigned char*>(::operator new(kHeader + (cls == kUnpooled ? size : cls * kGranule)));
    }
    *reinterpret_cast<std::size_t*>(block) = cls;
    return block + kHeader;
}

void FramePool::Release(void* frame, std::size_t) noexcept {
    unsigned char* block = static_cast<unsigned char*>(frame) - kHeader;
    const std::size_t cls = *reinterpret_cast<std::size_t*>(block);
    if (cls == kUnpooled) {
        ::operator delete(block);
        return;
    }
    auto* free = reinterpret_cast<FreeFrame*>(block);
    free->next = FreeLists()[cls];
    FreeLists()[cls] = free;
}

}  // namespace engine
