/*
 * Looks up a declared method by name and runs it, and unboxes single arguments for method bodies,
 * where an index past the end of the list reads as the fallback.
 */
#include "engine/native/NativeClass.h"

namespace engine {

NativeValue NativeClass::Call(std::string_view name, const NativeArgs& args) const {
    // There is no end check, so HasMethod has to be true for this name first.
    return mMethods.find(name)->second(args);
}

bool ArgBool(const NativeArgs& args, std::size_t index, bool fallback) {
    return index < args.size() ? NativeBool(args[index], fallback) : fallback;
}

std::int64_t ArgInt(const NativeArgs& args, std::size_t index, std::int64_t fallback) {
    return index < args.size() ? NativeInt(args[index], fallback) : fallback;
}

std::string ArgString(const NativeArgs& args, std::size_t index, const std::string& fallback) {
    return index < args.size() ? NativeString(args[index], fallback) : fallback;
}

}  // namespace engine
