/*
 * Turns a parsed animation file into a tree of KeyFrameData, one per node. ParseNode wraps each
 * JSON object in a NodeReader, reads the plain values, then the tracks through the TRACKS table,
 * and calls itself for the children. The reader hides where a value comes from: the node itself
 * or, for a spawned child, the first child of the same array. Values of the wrong kind throw
 * through Fail, while unknown keys are only logged.
 */
#include "ui/animation/KeyFrameData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "ui/ResourceManager.h"
#include "ui/animation/AnimationNumber.h"

namespace rebound {
namespace {

using nlohmann::json;

// component counts the numbers of one key including its time, so 3 means a time and two values.
// track is a pointer to member, which lets one loop in ParseNode fill whichever field the row
// names.
struct TrackKeys {
    std::string_view framesKey;
    std::string_view interpolatorKey;
    std::string_view type;
    int component;
    std::optional<UIAnimationFrame> KeyFrameData::*track;
};

constexpr std::array<TrackKeys, 5> TRACKS{{
    {"translate_frames", "translate_interpolator", "translate", 3, &KeyFrameData::translate},
    {"rotate_frames", "rotate_interpolator", "rotate", 2, &KeyFrameData::rotate},
    {"scale_frames", "scale_interpolator", "scale", 2, &KeyFrameData::scale},
    {"scale_xy_frames", "scale_xy_interpolator", "scale", 3, &KeyFrameData::scaleXY},
    {"alpha_frames", "alpha_interpolator", "alpha", 2, &KeyFrameData::alpha},
}};

// Serves only the unknown-key warning: a key that ParseNode reads but that is missing here would
// still work, yet be logged as ignored.
constexpr std::array<std::string_view, 13> OTHER_KEYS{
    "anim_name", "name",      "fps",      "start_delay", "end_time",  "restore_on_end", "random_time",
    "rotate_px", "rotate_py", "scale_px", "scale_py",    "next_anim", "children",
};

bool IsKnownKey(std::string_view key) {
    if (key == "spawn") return true;
    for (std::string_view k : OTHER_KEYS) {
        if (k == key) return true;
    }
    for (const TrackKeys& t : TRACKS) {
        if (t.framesKey == key || t.interpolatorKey == key) return true;
    }
    return false;
}

// Reads the keys of one node; a spawned child takes what it lacks from the first child of its array.
class NodeReader {
public:
    // sibling is null for the root and for a first child, which leaves their "spawn" without
    // effect. The reader copies none of its arguments' data, so node, sibling and the text behind
    // source must outlive it.
    NodeReader(const json& node, const json* sibling, std::string_view source)
        : mNode(node), mSource(source) {
        if (!node.is_object()) Fail("", "is not an object");
        const json* spawn = node.contains("spawn") ? &node["spawn"] : nullptr;
        if (spawn && sibling && Number(*spawn, "spawn") != 0.0f) mSibling = sibling;
        for (const auto& [key, value] : node.items()) {
            if (!IsKnownKey(key))
                engine::Log::Warning("KeyFrameAnimation {}: unknown key \"{}\" ignored", source, key);
        }
    }

    // The fallback works key by key: a value in the node itself wins even when it is zero or an
    // empty array, and the sibling supplies just what is absent, "name" and "children" included.
    const json* Find(std::string_view key) const {
        const std::string k(key);
        if (auto it = mNode.find(k); it != mNode.end()) return &*it;
        if (mSibling) {
            if (auto it = mSibling->find(k); it != mSibling->end()) return &*it;
        }
        return nullptr;
    }

    float NumberOr(std::string_view key, float fallback) const {
        const json* value = Find(key);
        return value ? Number(*value, key) : fallback;
    }

    std::string StringOr(std::string_view key, std::string fallback) const {
        const json* value = Find(key);
        if (!value) return fallback;
        if (!value->is_string()) Fail(key, "is not a string");
        return value->get<std::string>();
    }

    bool BoolOr(std::string_view key, bool fallback) const {
        const json* value = Find(key);
        if (!value) return fallback;
        if (value->is_boolean()) return value->get<bool>();
        return Number(*value, key) != 0.0f;
    }

    std::vector<float> Keys(const TrackKeys& track) const {
        const json* value = Find(track.framesKey);
        std::vector<float> keys;
        if (!value) return keys;
        if (!value->is_array()) Fail(track.framesKey, "is not an array");
        keys.reserve(value->size());
        for (const json& item : *value) keys.push_back(Number(item, track.framesKey));
        // UIAnimationFrame divides the size by component and indexes whole keys, so a partial key
        // must not get through: with component 3, six numbers are two keys and seven throw.
        if (keys.size() % static_cast<std::size_t>(track.component) != 0) {
            Fail(track.framesKey,
                 "does not hold whole keys of " + std::to_string(track.component) + " numbers");
        }
        return keys;
    }

    float Number(const json& value, std::string_view key) const {
        const std::optional<float> number = AnimationNumber(value);
        if (!number) Fail(key, "holds " + value.dump() + ", which is not a number");
        return *number;
    }

    [[noreturn]] void Fail(std::string_view key, const std::string& fault) const {
        const std::string where = key.empty() ? std::string("animation") : "\"" + std::string(key) + "\"";
        throw ResourceFormatError(std::string(mSource), where + " " + fault);
    }

    std::string_view Source() const { return mSource; }

private:
    const json& mNode;
    const json* mSibling = nullptr;
    std::string_view mSource;
};

// Whole frames of a time in frames. A time beyond an int's range (a text may say "inf") is as good as
// never ending and becomes the largest count; converted as it stands it would be undefined.
int FrameCount(float frames, std::string_view source) {
    constexpr float LIMIT = 2147483648.0f;  // 2^31, exact in float
    if (std::isnan(frames)) return 0;
    if (frames >= LIMIT || frames < -LIMIT) {
        engine::Log::Warning("KeyFrameAnimation {}: \"end_time\" {} is out of range; read as {}", source,
                             frames, frames > 0 ? "the longest time" : "never ending");
        return frames > 0 ? std::numeric_limits<int>::max() : 0;
    }
    // Truncates toward zero, so 12.9 becomes 12 and 0.5 becomes 0, which means never ending by
    // itself.
    return static_cast<int>(frames);
}

KeyFrameData ParseNode(const json& node, const json* sibling, std::string_view source) {
    const NodeReader in(node, sibling, source);
    KeyFrameData data;
    data.animName = in.StringOr("anim_name", "");
    data.path = in.StringOr("name", "");
    data.fps = in.NumberOr("fps", 0.0f);
    data.startDelay = in.NumberOr("start_delay", 0.0f);
    data.endTime = FrameCount(in.NumberOr("end_time", 0.0f), source);
    data.restoreOnEnd = in.BoolOr("restore_on_end", false);
    in.NumberOr("random_time", 0.0f);  // accepted for old files; starting resets the time anyway
    // NOT_SET is NaN, which tells an absent pivot from a given 0; test for it with std::isnan,
    // since == is false for NaN.
    data.rotatePx = in.NumberOr("rotate_px", KeyFrameData::NOT_SET);
    data.rotatePy = in.NumberOr("rotate_py", KeyFrameData::NOT_SET);
    data.scalePx = in.NumberOr("scale_px", KeyFrameData::NOT_SET);
    data.scalePy = in.NumberOr("scale_py", KeyFrameData::NOT_SET);

    const std::string next = in.StringOr("next_anim", "");
    // Kept as JSON rather than parsed into KeyFrameData, so a file that names itself does not send
    // ParseNode into endless recursion.
    if (!next.empty()) data.nextAnimation = std::make_shared<const json>(ResourceManager::LoadAnim(next));

    for (const TrackKeys& track : TRACKS) {
        std::vector<float> keys = in.Keys(track);
        if (keys.empty()) continue;
        // Frames and easing are looked up separately, so a spawned child with its own frames can
        // still inherit the sibling's easing.
        const Interpolator& easing = InterpolatorFactory::Get(in.StringOr(track.interpolatorKey, ""));
        data.*(track.track) =
            UIAnimationFrame(std::string(track.type), track.component, std::move(keys), easing);
    }

    if (const json* children = in.Find("children")) {
        if (!children->is_array()) in.Fail("children", "is not an array");
        // Spawned children draw on the JSON of the first child, not of the one before them: the
        // third takes its missing keys from the first, even if the second has them.
        const json* first = children->empty() ? nullptr : &children->front();
        for (std::size_t i = 0; i < children->size(); ++i) {
            data.children.push_back(ParseNode((*children)[i], i == 0 ? nullptr : first, source));
        }
    }
    return data;
}

}  // namespace

KeyFrameData ParseKeyFrameData(const nlohmann::json& doc, std::string_view source) {
    return ParseNode(doc, nullptr, source);
}

}  // namespace rebound
