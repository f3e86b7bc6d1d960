#pragma once

#include <array>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/input/PointerHandler.h"
#include "ui/layers/Dialog.h"

namespace engine {
class Node;
}  // namespace engine

namespace rebound {

class StarDialog;
class StarDialogController;

/// One star of the rating: a press on it, or a finger drawn onto it, lights the stars up to it.
class StarItem : public engine::PointerHandler {
public:
    int m_Id = 1;
    StarDialog* m_Dialog = nullptr;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
};

/// Asks the player to rate the game with one to five stars; a five-star rating goes on to the game's store
/// page. Made for each opening.
class StarDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/StarDialog";
    static constexpr int STAR_COUNT = 5;

    /// Registers the template (once at start-up).
    static void Register();
    /// Opens the dialog over the current screen; none when it is open already.
    static StarDialog* Open();

    void Awake() override;
    /// Every showing starts with no star lit and counts as the last showing.
    void OnShow() override;
    void OnClick(engine::Node& go) override;

    /// Stars 1 to n lit, the others dark; n is the rating.
    void SetStar(int n);
    /// Lights the stars up to the one under a canvas point, if any.
    void SetStarAt(engine::Vec2 canvasPoint);

    /// The lit look of each star, in order.
    std::array<engine::Node*, STAR_COUNT> starList{};
    std::array<engine::Node*, STAR_COUNT> mStarItems{};
    int starNum = 0;
    StarDialogController* DialogController = nullptr;
};

}  // namespace rebound
