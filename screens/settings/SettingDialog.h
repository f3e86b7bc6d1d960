#pragma once

#include <string_view>

#include "ui/layers/Dialog.h"

namespace engine {
class Node;
}  // namespace engine

namespace rebound {

/// The settings: sound effects and music on or off (kept in the player data store; a running sound
/// manager follows at once), the rating dialog, the feedback mail, the legal pages, the version answer
/// and, for the cash-reward audience only, the cash-out screen. Made for each opening.
class SettingDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/SettingDialog";
    static constexpr const char* LATEST_VERSION_MESSAGE = "Your are using Lastest Version.";
    static constexpr const char* MAIL_SUBJECT_TAIL = " Feedback (Android)";

    /// Registers the template (once at start-up).
    static void Register();
    /// Opens the dialog over the current screen; none when it is open already.
    static SettingDialog* Open();

    /// Sound effects or music switched off, from the sound manager when there is one, else as stored.
    static bool IsStopSound();
    static bool IsStopBgMusic();

    void OnCreate() override;
    void OnClick(engine::Node& go) override;

private:
    void ShowSwitches();

    engine::Node* mSoundOn = nullptr;
    engine::Node* mSoundOff = nullptr;
    engine::Node* mMusicOn = nullptr;
    engine::Node* mMusicOff = nullptr;
};

}  // namespace rebound
