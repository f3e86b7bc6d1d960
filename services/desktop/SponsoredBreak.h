#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rebound {

/// The desktop reward video: a full-screen "sponsored break" over everything, counting down its length in
/// game seconds, with a close button. It ends by itself when the count reaches 0 (watched) or when closed
/// early (not watched), and takes itself off the screen.
class SponsoredBreak : public engine::Component {
public:
    static constexpr const char* NODE_NAME = "SponsoredBreak";
    static constexpr int SORTING_ORDER = 10000;

    /// Opens one under parent (the scene root); onEnd hears whether it was watched to the end.
    static SponsoredBreak& Open(engine::Node& parent, float seconds, std::function<void(bool watched)> onEnd);

    float Remaining() const { return mRemaining; }
    /// The close button's action.
    void Close() { End(false); }

    void Update() override;

private:
    void End(bool watched);
    void ShowCount();

    float mRemaining = 0.0f;
    std::function<void(bool)> mOnEnd;
    engine::Text* mCount = nullptr;
    bool mEnded = false;
};

}  // namespace rebound
