/*
 * Holds the switch and the replaceable output behind the log: a line that passes the switch goes
 * to the installed sink or, without one, to stderr with a prefix for its level.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

bool sEnabled = true;

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    sEnabled = enabled;
}
bool Log::IsEnabled() {
    return sEnabled;
}
void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view line) {
    if (!sEnabled) return;
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

}  // namespace engine
