/*
 * Two commands over the game's content, one checking it and one printing it, both writing to
 * standard output. The check's exit code follows the report: 0 when it is Ok, otherwise 2.
 */
#include "app/commands/ContentCommands.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "content/ContentDump.h"
#include "content/ContentValidator.h"
#include "content/ExcelDataManager.h"
#include "content/NewLevelConfig.h"

namespace rebound {

int ValidateContentCommand::Run(const AppContext&) {
    const ContentReport report = ValidateContent();
    for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
    std::printf("%s\n", report.summary.c_str());
    return report.Ok() ? 0 : 2;
}

int DumpContentCommand::Run(const AppContext&) {
    // Both loads come before DumpContent, which takes no arguments and so has to find the content
    // already in place.
    ExcelDataManager::Instance().Init();
    NewLevelConfig::Instance().Init();
    // Bad UTF-8 in a sheet is mended rather than failing the whole dump.
    const std::string text = DumpContent().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
    return 0;
}

void RegisterContentCommands(CommandRegistry& registry) {
    registry.Add(std::make_unique<ValidateContentCommand>());
    registry.Add(std::make_unique<DumpContentCommand>());
}

}  // namespace rebound
