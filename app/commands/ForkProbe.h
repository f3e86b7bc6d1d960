#pragma once

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace rebound {

/// Runs trials on copies of the whole running process: each trial forks, plays on its copy of the board
/// and world and hands back a small plain result through a pipe, so the caller's board stays where it
/// was. Forking is the snapshot between rounds: the copy shares every page with the caller until it
/// writes, which costs far less than replaying the level's earlier rounds, and every copy has the
/// engine's singletons (routines, clock, generator, pools) to itself.
class ForkProbe {
public:
    /// Runs trial(i) for i in 0..count-1, at most jobs copies at a time, and returns each result in
    /// order; none where a copy died before it answered.
    template <typename Result>
    static std::vector<std::optional<Result>> Run(int count, int jobs,
                                                  const std::function<Result(int)>& trial) {
        static_assert(std::is_trivially_copyable_v<Result>, "results cross a pipe as bytes");
        const auto texts = RunText(count, jobs, [&trial](int i) {
            const Result r = trial(i);
            return std::string(reinterpret_cast<const char*>(&r), sizeof r);
        });
        std::vector<std::optional<Result>> results(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!texts[i] || texts[i]->size() != sizeof(Result)) continue;
            Result r;
            std::memcpy(&r, texts[i]->data(), sizeof r);
            results[i] = r;
        }
        return results;
    }

    /// The same for results of any size: each copy's text, or none where it died.
    static std::vector<std::optional<std::string>> RunText(int count, int jobs,
                                                           const std::function<std::string(int)>& trial);
};

}  // namespace rebound
