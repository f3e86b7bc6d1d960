#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rebound {

/// One line of a UI script, parsed. Points are in canvas units of the 1080 × 1920 canvas with the origin
/// at the top-left corner and y down, as the pixels of a screenshot; shot targets are board points.
struct ScriptLine {
    enum class Kind {
        Wait,
        Tap,
        Drag,
        Click,
        Shot,
        Back,
        Pause,
        Resume,
        Screenshot,
        Dump,
        WaitLayer,
        WaitState,
        ExpectGems,
        Clock,
    };
    Kind kind = Kind::Wait;
    /// Where it was written, for messages: "FILE:LINE".
    std::string where;
    /// Numbers in their order on the line (seconds, coordinates, a count).
    std::vector<double> numbers;
    /// A name, a state or a file.
    std::string text;
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    /// "FILE:LINE: reason" for the first line that does not parse; empty when all do.
    std::string error;
};

/// Parses a script's text: one command per line, '#' starts a comment, blank lines are skipped. source
/// names the script in messages ("-" reads as "stdin").
ParsedScript ParseScript(const std::string& text, const std::string& source);

/// Seconds since 1970-01-01 UTC from an ISO 8601 time ("2026-12-25T08:00:00Z", "2026-12-25" or with an
/// offset "+02:00") or from a whole number of seconds; none when the text is neither.
std::optional<long long> ParseWallTime(const std::string& text);

}  // namespace rebound
