#pragma once

#include <string_view>

#include "ui/layers/Dialog.h"

namespace rebound {

class GameScreen;

/// The board stands still behind it: resume, restart the game, or go home.
class PauseDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/PauseDialog";

    static void Register();

    void OnClick(engine::Node& go) override;
    /// Closing by the back key resumes the game, as the resume button does.
    void OnBackPressed() override;

    GameScreen* screen = nullptr;
};

}  // namespace rebound
