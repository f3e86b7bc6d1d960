/*
 * Turns script text into checked ScriptLine records, and separately reads a wall-clock time given
 * as Unix seconds or as a date. ParseScript strips comments, splits each line into words and
 * passes them to ParseLine, which looks the command up in the GRAMMAR table and checks its
 * arguments against that row. Parsing is all or nothing: the first bad line leaves an error and no
 * commands. The driver relies on these checks when it indexes a line's numbers.
 */
#include <charconv>
#include <cmath>
#include <ctime>
#include <sstream>
#include <string_view>

#include "app/script/Script.h"

namespace rebound {
namespace {

using Kind = ScriptLine::Kind;

// The commands, how many numbers they take and whether a word comes first.
struct Grammar {
    std::string_view name;
    Kind kind;
    int numbers;          // numbers required after the word (if any)
    int optionalNumbers;  // numbers that may follow
    bool word;            // a name, state or file comes first
    // Taken only when something follows the command. A bare dump leaves the text empty, which the
    // driver takes as a request to write to its output stream.
    bool optionalWord;
};

// In commands that take a time, the time is the last number, as in drag with two points and then
// seconds; ParseLine's check for negative times depends on that order.
constexpr Grammar GRAMMAR[] = {
    {"wait", Kind::Wait, 1, 0, false, false},
    {"tap", Kind::Tap, 2, 0, false, false},
    {"drag", Kind::Drag, 5, 0, false, false},
    {"click", Kind::Click, 0, 0, true, false},
    {"shot", Kind::Shot, 2, 0, false, false},
    {"back", Kind::Back, 0, 0, false, false},
    {"pause", Kind::Pause, 0, 0, false, false},
    {"resume", Kind::Resume, 0, 0, false, false},
    {"screenshot", Kind::Screenshot, 0, 0, true, false},
    {"dump", Kind::Dump, 0, 0, false, true},
    {"wait-layer", Kind::WaitLayer, 0, 1, true, false},
    {"wait-state", Kind::WaitState, 0, 1, true, false},
    {"expect-gems", Kind::ExpectGems, 1, 0, false, false},
    {"clock", Kind::Clock, 1, 0, false, false},
};

std::optional<double> Number(std::string_view word) {
    // from_chars accepts a minus sign but no leading plus, which clock needs.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be consumed, so "1.5s" fails. from_chars also reads "inf" and "nan",
    // hence the test for a finite value.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Returns an empty string on success. The words must not be empty; ParseScript skips blank lines
// before calling. On failure the line may be partly filled and should be dropped.
std::string ParseLine(const std::vector<std::string>& words, ScriptLine& line) {
    const Grammar* grammar = nullptr;
    for (const Grammar& g : GRAMMAR) {
        if (g.name == words[0]) grammar = &g;
    }
    if (!grammar) return "unknown command \"" + words[0] + "\"";
    line.kind = grammar->kind;
    std::size_t next = 1;
    if (grammar->word || (grammar->optionalWord && words.size() > 1)) {
        if (words.size() <= next) return words[0] + " needs a name";
        line.text = words[next++];
    }
    // Both limits count the command and its word. For "wait-layer Home 5", next is 2 here, so 2 or
    // 3 words are allowed.
    const std::size_t most = next + static_cast<std::size_t>(grammar->numbers + grammar->optionalNumbers);
    const std::size_t least = next + static_cast<std::size_t>(grammar->numbers);
    if (words.size() < least || words.size() > most) {
        return words[0] + " takes " + std::to_string(grammar->numbers) +
               (grammar->optionalNumbers
                    ? " or " + std::to_string(grammar->numbers + grammar->optionalNumbers)
                    : "") +
               " number(s) after " + (grammar->word ? "its name" : "it") + ", not " +
               std::to_string(words.size() - next);
    }
    for (; next < words.size(); ++next) {
        const auto value = Number(words[next]);
        if (!value) return "\"" + words[next] + "\" is not a number";
        line.numbers.push_back(*value);
    }
    const bool timed = line.kind == Kind::Wait || line.kind == Kind::Drag || line.kind == Kind::Clock ||
                       line.kind == Kind::WaitLayer || line.kind == Kind::WaitState;
    // The list is empty when wait-layer or wait-state gives no timeout, so back() needs the guard.
    if (timed && !line.numbers.empty() && line.numbers.back() < 0.0) return "a time cannot be negative";
    // Looks at the raw word because Number has already dropped the plus. The count check above
    // guarantees that words[1] exists.
    if (line.kind == Kind::Clock && words[1].front() != '+') return "clock takes +SECONDS";
    if (line.kind == Kind::ExpectGems && line.numbers[0] != std::floor(line.numbers[0]))
        return "expect-gems takes a whole number";
    return {};
}

}  // namespace

ParsedScript ParseScript(const std::string& text, const std::string& source) {
    ParsedScript parsed;
    const std::string name = source == "-" ? "stdin" : source;
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        // Cuts at the first # wherever it stands, so a name or file name cannot contain one.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> parts;
        // Splits on whitespace with no quoting, so names with spaces cannot be written. A carriage
        // return at the line's end disappears here too.
        for (std::string word; words >> word;) parts.push_back(word);
        if (parts.empty()) continue;
        ScriptLine line;
        line.where = name + ":" + std::to_string(number);
        if (std::string error = ParseLine(parts, line); !error.empty()) {
            parsed.error = line.where + ": " + error;
            // Drops the good lines before the bad one, so a broken script cannot be half run.
            parsed.lines.clear();
            return parsed;
        }
        parsed.lines.push_back(std::move(line));
    }
    return parsed;
}

// Text made of digits alone is Unix seconds; anything else must be a date, optionally with a time
// and a UTC offset. A date alone means midnight UTC.
std::optional<long long> ParseWallTime(const std::string& text) {
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        long long seconds = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // A digit string too large for long long ends here instead of wrapping.
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return seconds;
    }
    std::tm tm{};
    int offsetSign = 0, offsetHours = 0, offsetMinutes = 0;
    char tail[8] = {};
    int used = 0;
    // %n is not counted in sscanf's result, so three fields are expected. The length test rejects
    // short forms: "2024-1-5" uses 8 characters, not 10.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &used) != 3 ||
        used != 10)
        return std::nullopt;
    // Ten characters were read, so substr cannot throw. The view runs to the end of text, so its
    // data stays null-terminated, as the sscanf calls below need.
    std::string_view rest = std::string_view(text).substr(10);
    if (!rest.empty()) {
        if (rest.front() != 'T' && rest.front() != ' ') return std::nullopt;
        int timeUsed = 0;
        if (std::sscanf(rest.data() + 1, "%2d:%2d:%2d%n", &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &timeUsed) !=
                3 ||
            timeUsed != 8)
            return std::nullopt;
        rest.remove_prefix(9);
        // Z or nothing leaves offsetSign at 0, which means UTC. Otherwise exactly six characters
        // such as +02:00 are needed, and the extra %7s makes sscanf return 3 if anything follows
        // the minutes.
        if (rest == "Z" || rest.empty()) {
        } else if ((rest.front() == '+' || rest.front() == '-') && rest.size() == 6 &&
                   std::sscanf(rest.data() + 1, "%2d:%2d%7s", &offsetHours, &offsetMinutes, tail) == 2) {
            offsetSign = rest.front() == '+' ? 1 : -1;
        } else {
            return std::nullopt;
        }
    }
    const bool valid = tm.tm_mon >= 1 && tm.tm_mon <= 12 && tm.tm_mday >= 1 && tm.tm_mday <= 31 &&
                       tm.tm_hour <= 23 && tm.tm_min <= 59 && tm.tm_sec <= 60 && offsetHours <= 23 &&
                       offsetMinutes <= 59 && tm.tm_year >= 1970;
    if (!valid) return std::nullopt;
    // Saved because timegm normalises tm in place: 2023-02-31 comes back as 3 March, and 3 differs
    // from 31.
    const int day = tm.tm_mday;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    const time_t seconds = timegm(&tm);
    // timegm rolls 31 February over into March: such a date is no date.
    if (tm.tm_mday != day) return std::nullopt;
    // An offset east of UTC is subtracted: 02:00:00+02:00 takes away 7200 seconds and gives
    // midnight UTC.
    return static_cast<long long>(seconds) - offsetSign * (offsetHours * 3600LL + offsetMinutes * 60LL);
}

}  // namespace rebound
