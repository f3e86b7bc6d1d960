#pragma once

#include <string_view>

#include "ui/layers/Dialog.h"

namespace rebound {

class GameScreen;

/// Offered when the bricks reach the bottom: revive for gems, or give up and see the result.
class GameOverDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/GameOverDialog";
    static constexpr int REVIVE_PRICE = 200;

    static void Register();

    void OnClick(engine::Node& go) override;

    GameScreen* screen = nullptr;
};

}  // namespace rebound
