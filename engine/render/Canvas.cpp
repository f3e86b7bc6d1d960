/*
 * Sets up a screen root: localPosition (540, 960) puts the centred pivot mid-screen, so the
 * rectangle spans 0 to 1080 and 0 to 1920.
 */
#include "engine/render/Canvas.h"

#include "engine/core/Node.h"

namespace engine {

Canvas& Canvas::CreateScreenCanvas(Node& parent, std::string name, int order) {
    Node& node = parent.CreateChild(std::move(name));
    RectTransform& t = node.Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = REFERENCE_SIZE;
    t.localPosition = REFERENCE_SIZE * 0.5f;
    Canvas& canvas = node.AddComponent<Canvas>();
    canvas.sortingOrder = order;
    return canvas;
}

}  // namespace engine
