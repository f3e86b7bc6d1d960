#pragma once

#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine log. Lines go to stderr unless a sink is installed; the whole log can be switched off,
/// which the application root does from a setting.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    /// Replaces the output (tests capture lines this way); an empty sink restores stderr.
    static void SetSink(Sink sink);

    static void Write(LogLevel level, std::string_view line);

private:
    // Lines are formatted into a stack buffer, so logging a short line allocates nothing.
    template <typename... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        fmt::memory_buffer buffer;
        fmt::format_to(std::back_inserter(buffer), format, std::forward<Args>(args)...);
        Write(level, std::string_view(buffer.data(), buffer.size()));
    }

public:
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled()) Format(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled()) Format(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled()) Format(LogLevel::Error, format, std::forward<Args>(args)...);
    }
};

}  // namespace engine
