#pragma once

#include <string_view>

namespace rebound {

/// The general dialogs of the game: message boxes built in code and registered under
/// "UIRes/GeneralDialog/" + their name, for GeneralDialog::ShowGeneralDialog.
class GeneralDialogs {
public:
    GeneralDialogs() = delete;

    /// How to play: the rules in two lines and an OK button.
    static constexpr std::string_view HOW_TO_PLAY = "HowToPlay";

    /// Registers every general dialog's template with the resource store.
    static void Register();
};

}  // namespace rebound
