#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/animation/Interpolator.h"

namespace rebound {

/// One track of a key-frame animation: keys of `component` numbers each (the time in frames first, then
/// the values), eased by one interpolator. When the last key's time is not negative and below the largest
/// time, the track loops back to that time and the last key is only the loop marker.
class UIAnimationFrame {
public:
    /// At most two values per key (translate and two-axis scale).
    static constexpr int MAX_VALUES = 2;
    using Values = std::array<float, MAX_VALUES>;

    /// frames holds whole keys, at least one; the parser guarantees it.
    UIAnimationFrame(std::string type, int component, std::vector<float> frames,
                     const Interpolator& interpolator);

    /// The values at time t in frames (before time 0: the first key's values). Allocates nothing.
    Values Sample(float t) const;

    /// "translate", "rotate", "scale" or "alpha".
    const std::string& Type() const { return type; }
    int Component() const { return component; }
    const std::vector<float>& Frames() const { return frames; }
    /// Time of the last key in the array.
    float WrapFrame() const { return wrapFrame; }
    /// Largest key time.
    float LastFrame() const { return lastFrame; }
    bool Loops() const { return wrapFrame >= 0.0f && wrapFrame < lastFrame; }

private:
    float KeyTime(int key) const { return frames[static_cast<std::size_t>(key * component)]; }
    float KeyValue(int key, int value) const {
        return frames[static_cast<std::size_t>(key * component + 1 + value)];
    }

    std::string type;
    int component;
    std::vector<float> frames;
    float wrapFrame;
    float lastFrame;
    const Interpolator* interpolator;
};

}  // namespace rebound
