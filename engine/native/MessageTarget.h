#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

/// The methods of a scene object that native messages may call by name, each taking the message text.
/// A service puts one on the node whose name it gives to the native side as its answer address.
class MessageTarget : public Component {
public:
    using Handler = std::function<void(const std::string&)>;

    void On(std::string method, Handler handler) { mHandlers[std::move(method)] = std::move(handler); }
    /// Calls the method; false when the object has no such method.
    bool Receive(std::string_view method, const std::string& message) const;

private:
    std::map<std::string, Handler, std::less<>> mHandlers;
};

}  // namespace engine
