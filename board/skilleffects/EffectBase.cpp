/*
 * Fills an effect's integer parameters from text such as "ballNum:2,round:3". The effect's
 * Fields() pairs each accepted name with a pointer to its member, and both InitParam and
 * ZeroFields write through those pointers. A bad entry is logged and skipped, and the entries
 * after it are still read.
 */
#include "board/skilleffects/EffectBase.h"

#include <charconv>

#include "engine/core/Log.h"

namespace rebound {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view spaces = " \t\r\n";
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

// The whole text must be the number: "1x" or "1.5" in a sheet is a typo, not a 1.
bool ParseInt(std::string_view text, int& out) {
    // from_chars accepts a leading minus but not a plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace

// Has to be called from the effect's own constructor: during EffectBase's constructor the virtual
// Fields() would not reach the override, and the members it points to would not be initialised
// yet.
void EffectBase::InitParam(std::string_view param) {
    const std::string_view text = Trim(param);
    if (text.empty() || text == "0") return;
    const std::vector<IntField> fields = Fields();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = Trim(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // Without a further comma, start moves past the end and stops the loop: in
        // "ballNum:2,round:3", 17 characters long, it goes from 0 to 10 to 18.
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        // A trailing or doubled comma leaves nothing to read.
        if (piece.empty()) continue;
        const std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos) {
            engine::Log::Error("{} parameter \"{}\" has no value; skipped", ClassName(), piece);
            continue;
        }
        const std::string_view name = Trim(piece.substr(0, colon));
        const std::string_view value = Trim(piece.substr(colon + 1));
        int* target = nullptr;
        // Names must match exactly, case included; when one name occurs twice in the text, the
        // later value wins.
        for (const IntField& field : fields) {
            if (field.name == name) target = field.value;
        }
        if (!target) {
            engine::Log::Error("类型{}里面没有{}字段", ClassName(), name);
            continue;
        }
        // Parsed into a local first, so text that is malformed or too large for an int leaves the
        // field as it was.
        int number = 0;
        if (!ParseInt(value, number)) {
            engine::Log::Error("{} parameter {} = \"{}\" is not a decimal integer; {} stays {}", ClassName(),
                               name, value, name, *target);
            continue;
        }
        *target = number;
    }
}

// Clears only the parameters listed by Fields(); run state such as a fired flag is left to each
// effect's Reset.
void EffectBase::ZeroFields() {
    for (const IntField& field : Fields()) *field.value = 0;
}

}  // namespace rebound
