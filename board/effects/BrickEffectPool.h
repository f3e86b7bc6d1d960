#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace rebound {

/// The break and ray-hit effects of a board's bricks. A brick borrows one only to play it and gives it back
/// when it is hidden or reset, so a brick waiting in its pool carries its own look and nothing more, and the
/// board holds as many effects as play at once. The free ones wait, hidden, in a container of their own.
class BrickEffectPool {
public:
    /// The free effects wait under container, which the pool keeps inactive.
    void Init(engine::Node& container);
    bool IsReady() const { return mContainer != nullptr; }

    /// An effect of the template at path, hidden, as the last child of brick; none when the template is
    /// missing.
    engine::Node* Borrow(std::string_view path, engine::Node& brick);
    /// Hides an effect borrowed for path and takes it back (the pool is ready, or it lent nothing).
    void GiveBack(std::string_view path, engine::Node& effect);

private:
    engine::Node* mContainer = nullptr;
    std::map<std::string, std::vector<engine::Node*>, std::less<>> mFree;
};

}  // namespace rebound
