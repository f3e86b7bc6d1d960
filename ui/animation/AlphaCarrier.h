#pragma once

namespace engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace engine

namespace rebound {

/// Where an animation's alpha goes: the image of a node without children, else the node's canvas group,
/// added when it has none. Holds plain pointers: use it only while its node is alive.
class AlphaCarrier {
public:
    AlphaCarrier() = default;

    /// Picks (and if needed adds) the carrier of node.
    static AlphaCarrier Choose(engine::Node& node);
    /// The node's canvas group alpha, else its image's or text's colour alpha, else 1.
    static float RestAlpha(const engine::Node& node);

    /// Gives alpha back to the carrier an animation of node used, without adding one.
    static void RestoreRestAlpha(engine::Node& node, float alpha);

    void Apply(float alpha) const;

private:
    engine::Image* mImage = nullptr;
    engine::CanvasGroup* mGroup = nullptr;
};

}  // namespace rebound
