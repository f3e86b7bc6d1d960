/*
 * Plays keyframe animations read from JSON on a tree of nodes, with one object for each part of
 * the data. Load parses the document and calls SetUp, which finds the targets by path and gives
 * each a UIAnimationInitState, the rest state that poses are computed from. Animate advances the
 * frame time, poses its target, then plays the children. Once the root passes its end time, it
 * ends the children still running, then itself, and starts the chained animation if there is one.
 */
#include "ui/animation/KeyFrameAnimation.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/JsonText.h"
#include "ui/ResourceManager.h"
#include "ui/animation/UIAnimationInitState.h"
#include "ui/animation/UIAnimationListener.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound {
namespace {

using engine::Node;
using engine::Vec2;

// Counter-clockwise by degrees; 0 degrees leaves v exactly as it is.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Scaled(Vec2 v, Vec2 scale) {
    return {v.x * scale.x, v.y * scale.y};
}

// Each part of the path names a direct child of the node before it.
Node* FindPath(Node* parent, std::string_view path) {
    // An empty path gives parent itself; a part that is not found ends the walk with null.
    Node* node = parent;
    while (node && !path.empty()) {
        const std::size_t slash = path.find('/');
        node = node->FindDirectChild(std::string(path.substr(0, slash)));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

std::optional<Vec2> Centre(float px, float py, const engine::RectTransform& t) {
    // NaN marks a coordinate that was not given; if only one is missing, its offset is 0, the
    // pivot. With a width of 200 and a pivot of 0.5, px = 1 gives (1 - 0.5) * 200 = 100.
    if (std::isnan(px) && std::isnan(py)) return std::nullopt;
    const Vec2 size = t.Size();
    return Vec2{std::isnan(px) ? 0.0f : (px - t.pivot.x) * size.x,
                std::isnan(py) ? 0.0f : (py - t.pivot.y) * size.y};
}

}  // namespace

std::shared_ptr<KeyFrameAnimation> KeyFrameAnimation::Load(std::string_view name, Node& root) {
    return Load(ResourceManager::LoadAnim(name), root, "Animation/" + std::string(name));
}

std::shared_ptr<KeyFrameAnimation> KeyFrameAnimation::LoadText(std::string_view text, Node& root) {
    constexpr std::string_view source = "animation text";
    std::string why;
    const nlohmann::json doc = engine::ParseJson(text, &why);
    if (doc.is_discarded()) throw ResourceFormatError(std::string(source), why);
    return Load(doc, root, source);
}

std::shared_ptr<KeyFrameAnimation> KeyFrameAnimation::Load(const nlohmann::json& doc, Node& root,
                                                           std::string_view source) {
    auto anim = std::make_shared<KeyFrameAnimation>(ParseKeyFrameData(doc, source));
    anim->SetUp(DEFAULT_FPS, &root, anim->mData.endTime, std::string(source));
    return anim;
}

KeyFrameAnimation::KeyFrameAnimation(KeyFrameData data) : mData(std::move(data)) {
    mNextAnimation = mData.nextAnimation;
    for (KeyFrameData& child : mData.children)
        mChildren.push_back(std::make_unique<KeyFrameAnimation>(std::move(child)));
    // The elements were moved from above, and each child object now owns its part of the data.
    mData.children.clear();
}

KeyFrameAnimation::~KeyFrameAnimation() = default;

void KeyFrameAnimation::SetNextAnimation(std::string_view text) {
    std::string why;
    // Only the JSON syntax is checked here; the keyframes in it are parsed when StartNext loads
    // them.
    nlohmann::json doc = engine::ParseJson(text, &why);
    if (doc.is_discarded()) {
        throw ResourceFormatError("next animation of " + mResPath, why);
    }
    mNextAnimation = std::make_shared<const nlohmann::json>(std::move(doc));
}

void KeyFrameAnimation::SetUp(float rate, Node* parent, int timeLimit, const std::string& resPath) {
    mResPath = resPath;
    // A rate in the data wins over the one handed down; children inherit the result through the
    // call at the end.
    mFps = mData.fps > 0.0f ? mData.fps : rate;
    mEndTime = timeLimit;
    // A missing target is no error here: the children are then set up without one too, and Animate
    // reports such an animation as finished.
    Node* target = FindPath(parent, mData.path);
    SetTarget(target);
    if (target) {
        if (mData.alpha) mAlphaCarrier = AlphaCarrier::Choose(*target);
        mInitState = target->GetComponent<UIAnimationInitState>();
        if (!mInitState) {
            mInitState = &target->AddComponent<UIAnimationInitState>();
            mInitState->Init(false);
        }
        CaptureCentres(*target);
        for (const auto& component : target->Components()) {
            if (auto* listener = dynamic_cast<UIAnimationListener*>(component.get()))
                mListeners.push_back(listener);
        }
        if (!target->ActiveSelf()) target->SetActive(true);
    }
    for (auto& child : mChildren) child->SetUp(mFps, target, timeLimit, resPath);
}

UIAnimationInitState* KeyFrameAnimation::RestState() const {
    // The rest state is a component of the target, so its pointer may be used only while the
    // target is still there.
    return Target() ? mInitState : nullptr;
}

void KeyFrameAnimation::CaptureCentres(const Node& target) {
    const engine::RectTransform& t = target.Transform();
    mRotateCenter = Centre(mData.rotatePx, mData.rotatePy, t);
    mScaleCenter = Centre(mData.scalePx, mData.scalePy, t);
    // The centres are offsets scaled by the size, so Animate compares this size and captures them
    // again when it changes.
    mCentresSize = t.Size();
}

void KeyFrameAnimation::Reset() {
    // A start delay is counted in frames below zero: 12 at 24 frames per second reaches frame 0
    // after half a second.
    mFrameTime = -mData.startDelay;
    mEnded = false;
    for (auto& child : mChildren) child->Reset();
}

void KeyFrameAnimation::Begin() {
    if (UIAnimationInitState* rest = RestState()) rest->BeginAnimating(*this);
    // The listeners are components of the target, and one of them may cause the node to go away.
    // The target is therefore checked before each call, here and in Animate and End.
    for (UIAnimationListener* listener : mListeners) {
        if (!Target()) break;
        listener->OnAnimationStart(*this);
    }
    UIAnimation::Begin();
    for (auto& child : mChildren) child->Begin();
}

void KeyFrameAnimation::Abandon() {
    // Unlike End, this calls none of the listeners held here and starts no next animation.
    if (UIAnimationInitState* rest = RestState()) rest->Abandon(*this);
    for (auto& child : mChildren) child->Abandon();
}

bool KeyFrameAnimation::Animate(float dt) {
    Node* target = Target();
    if (!target) return true;
    UIAnimationInitState& rest = *mInitState;
    // The refresh has to come before ApplyPose, which builds the whole pose on the rest values.
    if (rest.SizeChanged()) rest.dirty = true;
    if (rest.dirty) {
        rest.Init(/*positionOnly=*/true);
        rest.dirty = false;
    }
    if (target->Transform().Size() != mCentresSize) CaptureCentres(*target);
    rest.isClickAnimation = isClickAnimation;
    mFrameTime += mFps * dt;
    ApplyPose(*target, rest);
    PlayChildren(dt);

    for (UIAnimationListener* listener : mListeners) {
        if (!Target()) break;
        listener->OnAnimation(*this);
    }
    if (animationListener) animationListener(*this);

    // The comparison is strict, so a frame landing exactly on the end time does not end the
    // animation. An end time of 0 or less sets no limit.
    if (mEndTime > 0 && mFrameTime > static_cast<float>(mEndTime)) {
        EndRemainingChildren();
        End();
        return true;
    }
    return false;
}

void KeyFrameAnimation::ApplyPose(Node& target, UIAnimationInitState& rest) {
    engine::RectTransform& t = target.Transform();
    const Vec2 restScale{rest.sx0, rest.sy0};
    // Each pose starts from the rest values, not from the last frame, so nothing adds up over
    // time. Rotation comes before scale because the scale shift is turned by the final rotation.
    Vec2 position{rest.x0, rest.y0};
    float rotation = rest.r0;
    if (mData.translate) {
        const auto v = mData.translate->Sample(mFrameTime);
        position += Vec2{v[0], v[1]};
    }
    if (mData.rotate) {
        const float degrees = mData.rotate->Sample(mFrameTime)[0];
        rotation = rest.r0 + degrees;
        t.localRotation = rotation;
        // Moving the pivot by how far the centre would swing keeps the centre in place.
        if (mRotateCenter) {
            // With a centre at (100, 0), a turn of 90 degrees and an unrotated, unscaled rest, the
            // centre would swing to (0, 100). The shift of (100, -100) brings it back to where it
            // was.
            position += Rotate(Scaled(*mRotateCenter - Rotate(*mRotateCenter, degrees), restScale), rest.r0);
        }
    }
    const auto applyScale = [&](Vec2 factor) {
        t.localScale = Scaled(factor, restScale);
        if (mScaleCenter) {
            // With a factor of 0.5 and a centre at x = 100, the centre would move in to 50, so the
            // node shifts by 50.
            const Vec2 shift{(1.0f - factor.x) * mScaleCenter->x, (1.0f - factor.y) * mScaleCenter->y};
            position += Rotate(Scaled(shift, restScale), rotation);
        }
    };
    if (mData.scale) {
        const float f = mData.scale->Sample(mFrameTime)[0];
        applyScale({f, f});
    }
    if (mData.scaleXY) {
        const auto v = mData.scaleXY->Sample(mFrameTime);
        applyScale({v[0], v[1]});
    }
    t.localPosition = position;
    // The sampled alpha is relative to the rest alpha: 0.5 on a node resting at 0.8 gives 0.4.
    if (mData.alpha) mAlphaCarrier.Apply(mData.alpha->Sample(mFrameTime)[0] * rest.a0);
}

// A child that has ended (or lost its target) stays at its last pose until the root ends, rather than
// repeating its end steps every frame.
void KeyFrameAnimation::PlayChildren(float dt) {
    for (auto& child : mChildren) {
        if (!child->mEnded && child->Animate(dt)) child->mEnded = true;
    }
}

void KeyFrameAnimation::EndRemainingChildren() {
    for (auto& child : mChildren) {
        if (child->mEnded) continue;
        // Descendants end before their parent, so their listeners hear of it first. A child with a
        // start delay of its own can still be running when the root ends.
        child->EndRemainingChildren();
        child->End();
    }
}

void KeyFrameAnimation::End() {
    mEnded = true;
    if (UIAnimationInitState* rest = RestState()) {
        rest->animating = false;
        // Without restoreOnEnd, the next Animate on this node initialises the rest position again
        // before posing; with it, the old rest values remain the base.
        rest->dirty = !mData.restoreOnEnd;
    }
    for (UIAnimationListener* listener : mListeners) {
        if (!Target()) break;
        listener->OnAnimationEnd(*this);
    }
    // A copy, so that a listener may replace itself while it runs.
    if (Listener listener = endListener; listener && Target()) listener(*this);
    // This runs last, so a next animation set by the end listener still counts.
    StartNext();
}

void KeyFrameAnimation::StartNext() {
    Node* target = Target();
    if (!mNextAnimation || !target) return;
    // The current animation has ended either way; a broken chained file must not break the frame.
    try {
        // The chained file is loaded with this target as its root, so its paths start here and not
        // at the node the first animation was loaded for.
        UIAnimationManager::Instance().StartAnimation(
            Load(*mNextAnimation, *target, "next animation of " + mResPath));
    } catch (const std::runtime_error& e) {
        engine::Log::Error("KeyFrameAnimation {}: next animation not started: {}", mResPath, e.what());
    }
}

}  // namespace rebound
