#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Hands a web page or a "mailto:" address to the desktop's own browser or mail program. Only a window
/// run opens anything (the window runner switches the desktop's opener on for its run); anywhere else the
/// address is logged, so that headless runs and tests never start a program on the desktop.
class UrlOpener {
public:
    using Handler = std::function<void(std::string_view url)>;

    UrlOpener() = delete;

    static void Open(std::string_view url);
    /// Replaces what Open does; an empty handler goes back to logging. Returns the one it replaced.
    static Handler SetHandler(Handler handler);
    /// The desktop's opener; a failure is logged.
    static void OpenWithDesktop(std::string_view url);
};

}  // namespace engine
