#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// A boxed argument or result of a native call: nothing, a boolean, an integer, a text or an array of
/// integers — the kinds the device's native classes exchange with the game.
using NativeValue = std::variant<std::monostate, bool, std::int64_t, std::string, std::vector<std::int64_t>>;
using NativeArgs = std::vector<NativeValue>;

/// The value unboxed, or fallback when it holds another kind (a native side that answered nothing).
bool NativeBool(const NativeValue& value, bool fallback = false);
std::int64_t NativeInt(const NativeValue& value, std::int64_t fallback = 0);
std::string NativeString(const NativeValue& value, const std::string& fallback = {});

}  // namespace engine
