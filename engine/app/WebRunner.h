#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class GameLoop;

struct WebOptions {
    /// The data directory inside the page's saved file system; the runner keeps its statistics there.
    std::filesystem::path dataDir;
};

/// Drives a game loop from the browser's animation frames on the real clock: the same frame body as the
/// window runner (events, fixed steps, draw), called once per frame by the page. A page cannot block in
/// a loop, so Run returns at once and the frames come after the caller has returned: owner keeps alive
/// everything the loop refers to, for as long as the page lives.
class WebRunner {
public:
    static void Run(GameLoop& loop, std::shared_ptr<void> owner, const WebOptions& options);
};

}  // namespace engine
