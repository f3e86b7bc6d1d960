/*
 * Copies a regular file's bytes unchanged into a string, turning failures into none.
 */
#include "app/commands/SheetFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace rebound {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets failbit on text, not on in, so it yields an empty string, not none.
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace rebound
