#include "app/Command.h"

#include "app/commands/BoardCommands.h"
#include "app/commands/ContentCommands.h"
#include "app/commands/DataCommand.h"
#include "app/commands/SolveCommand.h"
#include "app/commands/TimeCommands.h"

namespace rebound {

// Each game folder that adds a sub-command (sim, dump-board, play-sheet) appends it here, e.g.
// registry.Add(std::make_unique<SimCommand>()). A list, not self-registration: objects of a static
// library that nothing references are left out of the link.
void RegisterCommands(CommandRegistry& registry) {
    registry.Add(std::make_unique<DumpBoardCommand>());
    registry.Add(std::make_unique<SimCommand>());
    registry.Add(std::make_unique<PlaySheetCommand>());
    registry.Add(std::make_unique<SolveCommand>());
    RegisterContentCommands(registry);
    registry.Add(std::make_unique<DataCommand>());
    registry.Add(std::make_unique<TimeCommand>());
    registry.Add(std::make_unique<ServeTimeCommand>());
}

}  // namespace rebound
