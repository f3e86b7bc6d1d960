#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

/// The deepest nesting of arrays and objects that a file or stored record of the game may have. The
/// shipped files nest three levels; JSON nested deeper than this is refused before it is parsed,
/// because reading a document (and writing it back) recurses once per level, and a text nested tens of
/// thousands of levels deep would overflow the stack.
constexpr int MAX_JSON_DEPTH = 64;

/// How deeply text nests arrays and objects, counted without parsing it (brackets inside strings do
/// not count). Counting stops past limit: the answer is then limit + 1.
int JsonNestingDepth(std::string_view text, int limit);

/// Parses text as JSON. Text that is not JSON, or that nests deeper than MAX_JSON_DEPTH, gives a
/// discarded value (is_discarded()) and, in *error, the reason.
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
