#include "engine/native/MessageTarget.h"

namespace engine {

bool MessageTarget::Receive(std::string_view method, const std::string& message) const {
    auto found = mHandlers.find(method);
    if (found == mHandlers.end()) return false;
    // A copy: the handler may replace itself.
    Handler handler = found->second;
    handler(message);
    return true;
}

}  // namespace engine
