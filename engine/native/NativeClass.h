#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/native/NativeValue.h"

namespace engine {

/// A native class as the bridge sees it: static methods by name taking boxed arguments. A platform
/// implementation declares its methods in its constructor.
class NativeClass {
public:
    using Method = std::function<NativeValue(const NativeArgs&)>;

    virtual ~NativeClass() = default;

    bool HasMethod(std::string_view name) const { return mMethods.find(name) != mMethods.end(); }
    /// Calls the method; the caller made sure it exists.
    NativeValue Call(std::string_view name, const NativeArgs& args) const;

protected:
    void Declare(std::string name, Method method) { mMethods[std::move(name)] = std::move(method); }

private:
    std::map<std::string, Method, std::less<>> mMethods;
};

/// Argument index of args as a kind, or fallback when absent or of another kind; for implementations.
bool ArgBool(const NativeArgs& args, std::size_t index, bool fallback = false);
std::int64_t ArgInt(const NativeArgs& args, std::size_t index, std::int64_t fallback = 0);
std::string ArgString(const NativeArgs& args, std::size_t index, const std::string& fallback = {});

}  // namespace engine
