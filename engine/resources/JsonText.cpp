/*
 * Turns text into a JSON document in two passes: a flat scan that measures bracket nesting with a
 * counter instead of recursion, then the nlohmann parse, run only on text within the limit.
 */
#include "engine/resources/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so in "a\"[" the inner quote does not end the
                // string and the bracket stays uncounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return limit + 1;
        } else if (c == ']' || c == '}') {
            // Goes below zero on a stray closer, but the parse rejects such text anyway.
            --depth;
        }
    }
    return deepest;
}

nlohmann::json ParseJson(std::string_view text, std::string* error) {
    if (JsonNestingDepth(text, MAX_JSON_DEPTH) > MAX_JSON_DEPTH) {
        if (error)
            *error = "nests arrays and objects deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        return nlohmann::json::value_t::discarded;
    }
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() && error) *error = "is not valid JSON";
    return document;
}

}  // namespace engine
