#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "ui/animation/AlphaCarrier.h"
#include "ui/animation/KeyFrameData.h"
#include "ui/animation/UIAnimation.h"

namespace rebound {

class UIAnimationInitState;
class UIAnimationListener;

/// One node of an animation file built on a scene node: its tracks move, turn, scale and fade the target
/// relative to the target's rest state, and its children do the same for named descendants, all on the
/// root's clock and end time.
class KeyFrameAnimation : public UIAnimation {
public:
    /// Builds the file "Animation/" + name on root without starting it. Throws ResourceNotFoundError and
    /// ResourceFormatError.
    static std::shared_ptr<KeyFrameAnimation> Load(std::string_view name, engine::Node& root);
    /// The same from the text of an animation file; throws ResourceFormatError for text that is not one.
    static std::shared_ptr<KeyFrameAnimation> LoadText(std::string_view text, engine::Node& root);
    /// The same from a parsed file; source names it in errors.
    static std::shared_ptr<KeyFrameAnimation> Load(const nlohmann::json& doc, engine::Node& root,
                                                   std::string_view source);

    explicit KeyFrameAnimation(KeyFrameData data);
    ~KeyFrameAnimation() override;

    bool Animate(float dt) override;
    void Reset() override;
    void Begin() override;
    void Abandon() override;

    /// The animation started on this node's target when it ends, replacing the file's "next_anim".
    /// Throws ResourceFormatError for text that is not JSON.
    void SetNextAnimation(std::string_view text);

    const std::string& AnimationName() const { return mData.animName; }
    /// The file it was loaded from, or a description of the text.
    const std::string& ResPath() const { return mResPath; }
    /// Current time in frames; negative during the start delay.
    float FrameTime() const { return mFrameTime; }
    float Fps() const { return mFps; }
    int EndTime() const { return mEndTime; }
    const std::vector<std::unique_ptr<KeyFrameAnimation>>& Children() const { return mChildren; }

private:
    void SetUp(float rate, engine::Node* parent, int timeLimit, const std::string& resPath);
    /// The rest state while the target is alive.
    UIAnimationInitState* RestState() const;
    void CaptureCentres(const engine::Node& target);
    void ApplyPose(engine::Node& target, UIAnimationInitState& rest);
    void PlayChildren(float dt);
    /// The end steps: release the target, tell the listeners, chain the next animation.
    void End();
    /// Ends every child that has not ended by itself, deepest first.
    void EndRemainingChildren();
    void StartNext();

    KeyFrameData mData;
    std::string mResPath;
    float mFps = 0.0f;
    int mEndTime = 0;
    float mFrameTime = 0.0f;
    bool mEnded = false;
    std::shared_ptr<const nlohmann::json> mNextAnimation;
    std::vector<std::unique_ptr<KeyFrameAnimation>> mChildren;

    // Valid only while the target is alive: they are components of the target.
    UIAnimationInitState* mInitState = nullptr;
    std::vector<UIAnimationListener*> mListeners;
    AlphaCarrier mAlphaCarrier;
    // Centres as offsets from the target's pivot, from this file's pivot fractions.
    std::optional<engine::Vec2> mRotateCenter;
    std::optional<engine::Vec2> mScaleCenter;
    engine::Vec2 mCentresSize;
};

}  // namespace rebound
