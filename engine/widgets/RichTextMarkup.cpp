/*
 * Turns markup into lines of styled runs in a single left-to-right pass. Parser::Run splits the
 * input into line breaks, tags and plain stretches. Tag and Close change a stack whose top is the
 * current style, and Append adds text in that style to the last line. A tag that cannot be used
 * leaves the stack alone and returns false, upon which Run emits its '<' as text and reads on from
 * the next character.
 */
#include "engine/widgets/RichTextMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Names must be lower case here, because ParseColor lowers the value before comparing.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 12> kNamedColors = {{
    {"black", 0x000000},
    {"white", 0xFFFFFF},
    {"red", 0xFF0000},
    {"green", 0x00FF00},
    {"blue", 0x0000FF},
    {"yellow", 0xFFFF00},
    {"orange", 0xFFA500},
    {"grey", 0x808080},
    {"gray", 0x808080},
    {"cyan", 0x00FFFF},
    {"magenta", 0xFF00FF},
    {"purple", 0x800080},
}};

// Strips one pair of matching quotes. A lone quote character or a mismatched pair is left in
// place, so the parsing that follows rejects it.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::uint32_t bits = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
        // from_chars succeeds as soon as it has read some digits, so the end is checked too:
        // 12345G would otherwise pass as 12345.
        if (error != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
        if (hex.size() == 6) return Color::Rgb(bits);
        // Eight digits fill all 32 bits with the alpha lowest: FF000080 splits into colour FF0000
        // and alpha 80.
        return Color::Rgb(bits >> 8, static_cast<std::uint8_t>(bits & 0xFF));
    }
    std::string lower(value);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const auto& [name, rgb] : kNamedColors) {
        if (name == lower) return Color::Rgb(rgb);
    }
    return std::nullopt;
}

std::optional<int> ParseSize(std::string_view value, int outer) {
    value = Unquote(value);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{} || end != value.data() + value.size() || number <= 0) return std::nullopt;
    // Adding 50 rounds to the nearest unit: 150% of 15 is 2300 / 100 = 23. The lower bound keeps a
    // small share visible: 1% of 40 would come to 0 and becomes 1.
    if (percent) number = std::max(1, (outer * number + 50) / 100);
    return number;
}

// Reads markup run by run, keeping a stack of the styles that open tags set.
class Parser {
public:
    // The base entry stays at the bottom for good, as Close leaves it out of its search, so
    // Style() can rely on a non-empty stack.
    explicit Parser(const TextStyle& base) { mStack.push_back({Kind::None, base}); }

    // Moves the lines out at the end, so a Parser serves one call. Empty markup yields no lines at
    // all, while a single line break yields two empty ones.
    std::vector<RichLine> Run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            const char c = markup[i];
            if (c == '\n') {
                NewLine();
                ++i;
            } else if (c == '<') {
                const std::size_t close = markup.find('>', i + 1);
                if (close != std::string_view::npos && Tag(markup.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                } else {
                    // Only the '<' is consumed, so a real tag further on is still found. In "a < b
                    // <b>c</b>" the first body reads " b <b" and fails, and the later <b> then
                    // gets its own turn.
                    Append("<");
                    ++i;
                }
            } else {
                const std::size_t next = markup.find_first_of("<\n", i);
                const std::size_t end = next == std::string_view::npos ? markup.size() : next;
                Append(markup.substr(i, end - i));
                i = end;
            }
        }
        return std::move(mLines);
    }

private:
    enum class Kind { None, Bold, Color, Size };
    struct Open {
        Kind kind;
        TextStyle style;
    };

    const TextStyle& Style() const { return mStack.back().style; }

    bool Tag(std::string_view body) {
        if (body == "br") {
            NewLine();
            return true;
        }
        if (!body.empty() && body.front() == '/') return Close(body.substr(1));
        const std::size_t eq = body.find('=');
        const std::string_view name = body.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        // Starts from a copy of the current style, so a tag changes its own attribute and inherits
        // the rest.
        TextStyle style = Style();
        if (name == "b" && eq == std::string_view::npos) {
            style.bold = true;
            mStack.push_back({Kind::Bold, style});
            return true;
        }
        if (name == "color" && eq != std::string_view::npos) {
            const std::optional<Color> color = ParseColor(value);
            if (!color) return false;
            style.color = *color;
            mStack.push_back({Kind::Color, style});
            return true;
        }
        if (name == "size" && eq != std::string_view::npos) {
            // A percentage refers to the enclosing size: 50% inside 40 gives 20, and another 50%
            // inside that gives 10.
            const std::optional<int> size = ParseSize(value, style.fontSize);
            if (!size) return false;
            style.fontSize = *size;
            mStack.push_back({Kind::Size, style});
            return true;
        }
        return false;
    }

    // Ends the innermost open tag of that kind; the styles opened inside it are rebuilt on the one outside.
    bool Close(std::string_view name) {
        const Kind kind = name == "b"       ? Kind::Bold
                          : name == "color" ? Kind::Color
                          : name == "size"  ? Kind::Size
                                            : Kind::None;
        if (kind == Kind::None) return false;
        // The range stops short of the base entry, so a closing tag with nothing open to match
        // fails and is shown as text.
        auto it = std::find_if(mStack.rbegin(), mStack.rend() - 1,
                               [kind](const Open& o) { return o.kind == kind; });
        if (it == mStack.rend() - 1) return false;
        const std::size_t index = static_cast<std::size_t>(mStack.rend() - it - 1);
        // Tags may close out of order. For <b><color=red>x</b>y the colour entry is lifted off,
        // bold is dropped, and the colour goes back on the base style, so y is red but not bold.
        std::vector<Open> inner(mStack.begin() + static_cast<std::ptrdiff_t>(index) + 1, mStack.end());
        mStack.resize(index);
        for (Open& o : inner) {
            // Style() already includes the entry pushed in the round before, so the reopened
            // styles build on one another in their old order.
            TextStyle style = Style();
            switch (o.kind) {
                case Kind::Bold:
                    style.bold = true;
                    break;
                case Kind::Color:
                    style.color = o.style.color;
                    break;
                case Kind::Size:
                    style.fontSize = o.style.fontSize;
                    break;
                case Kind::None:
                    break;
            }
            mStack.push_back({o.kind, style});
        }
        return true;
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        if (mLines.empty()) mLines.emplace_back();
        std::vector<TextRun>& runs = mLines.back().runs;
        const TextStyle& s = Style();
        // Joins text of equal style into one run, so "a < b", which arrives in three pieces, stays
        // a single run.
        if (!runs.empty() && runs.back().color == s.color && runs.back().fontSize == s.fontSize &&
            runs.back().bold == s.bold) {
            runs.back().text += text;
        } else {
            runs.push_back({std::string(text), s.color, s.fontSize, s.bold});
        }
    }

    void NewLine() {
        // The line being ended must exist first, or a break at the very start would lose its empty
        // line.
        if (mLines.empty()) mLines.emplace_back();
        mLines.emplace_back();
    }

    std::vector<Open> mStack;
    std::vector<RichLine> mLines;
};

}  // namespace

std::vector<RichLine> ParseRichText(std::string_view markup, const TextStyle& base) {
    return Parser(base).Run(markup);
}

std::string PlainText(const std::vector<RichLine>& lines) {
    std::string plain;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) plain += '\n';
        for (const TextRun& run : lines[i].runs) plain += run.text;
    }
    return plain;
}

}  // namespace engine
