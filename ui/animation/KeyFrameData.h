#pragma once

#include <nlohmann/json_fwd.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/animation/UIAnimationFrame.h"

namespace rebound {

/// One node of an animation file as read: what it animates, how and for how long. Children and the chained
/// animation stay data until the animation is built on a scene node.
struct KeyFrameData {
    static constexpr float NOT_SET = std::numeric_limits<float>::quiet_NaN();

    std::string animName;
    /// Slash-separated path of the animated node below the parent's node; empty for the parent's node.
    std::string path;
    /// 0: the parent's rate.
    float fps = 0.0f;
    float startDelay = 0.0f;
    /// Whole frames; only the root's counts. 0 or less: never ends by itself.
    int endTime = 0;
    bool restoreOnEnd = false;
    float rotatePx = NOT_SET;
    float rotatePy = NOT_SET;
    float scalePx = NOT_SET;
    float scalePy = NOT_SET;
    /// The file named by "next_anim", read when this file was.
    std::shared_ptr<const nlohmann::json> nextAnimation;

    std::optional<UIAnimationFrame> translate;
    std::optional<UIAnimationFrame> rotate;
    std::optional<UIAnimationFrame> scale;
    std::optional<UIAnimationFrame> scaleXY;
    std::optional<UIAnimationFrame> alpha;

    std::vector<KeyFrameData> children;
};

/// Reads an animation file (a JSON object). source names it in errors (the file's path, or a description
/// of a text). Throws ResourceFormatError for a value of the wrong kind or a number that is not one, and
/// what loading a "next_anim" file throws.
KeyFrameData ParseKeyFrameData(const nlohmann::json& doc, std::string_view source);

}  // namespace rebound
