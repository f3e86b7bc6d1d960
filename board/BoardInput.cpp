/*
 * Forwards presses, drags and releases to the scene's game, turning each canvas position into
 * board coordinates with ToBoard; while scene is null the events are dropped.
 */
#include "board/BoardInput.h"

#include "board/BoardScene.h"
#include "board/BrickGame.h"

namespace rebound {

void BoardInput::OnPointerDown(const engine::PointerEvent& event) {
    if (scene) scene->Game().OnBoardPointerDown(scene->ToBoard(event.position));
}

void BoardInput::OnDrag(const engine::PointerEvent& event) {
    if (scene) scene->Game().OnBoardDrag(scene->ToBoard(event.position));
}

void BoardInput::OnPointerUp(const engine::PointerEvent& event) {
    if (scene) scene->Game().OnBoardPointerUp(scene->ToBoard(event.position));
}

}  // namespace rebound
