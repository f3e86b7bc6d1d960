#include "ui/animation/UIAnimationFrame.h"

#include <algorithm>
#include <cmath>

namespace rebound {

UIAnimationFrame::UIAnimationFrame(std::string type_, int component_, std::vector<float> frames_,
                                   const Interpolator& interpolator_)
    : type(std::move(type_)),
      component(component_),
      frames(std::move(frames_)),
      interpolator(&interpolator_) {
    const int keys = static_cast<int>(frames.size()) / component;
    wrapFrame = KeyTime(keys - 1);
    lastFrame = KeyTime(0);
    for (int k = 1; k < keys; ++k) lastFrame = std::max(lastFrame, KeyTime(k));
}

UIAnimationFrame::Values UIAnimationFrame::Sample(float t) const {
    t = std::max(t, 0.0f);
    // Keys before the wrap time play once as an intro; folding them into the loop as well would show, say,
    // frame 7 at time 1 of a track that loops from 8 to 10.
    float frame = std::min(t, lastFrame);
    if (Loops() && t >= wrapFrame) frame = wrapFrame + std::fmod(t - wrapFrame, lastFrame - wrapFrame);
    const int keys = static_cast<int>(frames.size()) / component;
    int i = 1;
    while (i < keys && KeyTime(i) <= frame) ++i;
    const int a = std::min(i, keys - 1);
    const int b = std::max(a - 1, 0);
    const float ta = KeyTime(a);
    const float tb = KeyTime(b);
    float progress = ta > tb ? (frame - tb) / (ta - tb) : 0.0f;
    progress = interpolator->Interpolate(std::clamp(progress, 0.0f, 1.0f));
    Values values{};
    for (int v = 0; v < component - 1; ++v) {
        const float from = KeyValue(b, v);
        values[static_cast<std::size_t>(v)] = from + progress * (KeyValue(a, v) - from);
    }
    return values;
}

}  // namespace rebound
