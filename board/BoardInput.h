#pragma once

#include "engine/input/PointerHandler.h"

namespace rebound {

class BoardScene;

/// Takes the pointer on the board area and hands it to the board in board coordinates.
class BoardInput : public engine::PointerHandler {
public:
    BoardScene* scene = nullptr;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
};

/// Swallows presses while balls fly back by themselves (the board's input mask).
class BoardInputBlocker : public engine::PointerHandler {};

}  // namespace rebound
