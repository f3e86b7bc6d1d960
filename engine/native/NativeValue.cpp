/*
 * Unboxes by exact kind through get_if, which gives null on a mismatch; nothing is converted, so
 * NativeInt on a value holding true returns the fallback, not 1.
 */
#include "engine/native/NativeValue.h"

namespace engine {

bool NativeBool(const NativeValue& value, bool fallback) {
    const auto* b = std::get_if<bool>(&value);
    return b ? *b : fallback;
}

std::int64_t NativeInt(const NativeValue& value, std::int64_t fallback) {
    const auto* i = std::get_if<std::int64_t>(&value);
    return i ? *i : fallback;
}

std::string NativeString(const NativeValue& value, const std::string& fallback) {
    const auto* s = std::get_if<std::string>(&value);
    return s ? *s : fallback;
}

}  // namespace engine
