/*
 * Builds the settings dialog in code and carries out its buttons. Register hands Build to the
 * resource store as a template, Open shows a dialog made from it, and OnCreate then finds the
 * switch pictures by node name and sets them. A tap reaches OnClick, which picks its action by the
 * name of the tapped node, so the names in Build, OnCreate and OnClick have to stay the same. The
 * dialog keeps no copy of the sound and music state: ShowSwitches reads it afresh from the sound
 * manager or the player data.
 */
#include "screens/settings/SettingDialog.h"

#include <memory>
#include <string>

#include "engine/app/UrlOpener.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/resources/ResourceStore.h"
#include "screens/ConfirmDialog.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/settings/StarDialog.h"
#include "screens/settings/StarDialogController.h"
#include "services/CompanySDKInterfaces.h"
#include "services/CompanySDKInterfacesFairmoon.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "services/TimeHelper.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"
#include "ui/SoundManager.h"

namespace rebound {
namespace {

constexpr engine::Vec2 SWITCH_SIZE{300.0f, 120.0f};
constexpr engine::Color SWITCH_ON{72, 206, 110, 255};
constexpr float RATE_X = -200.0f;

// A switch: the picture and the word of its state, green when on and grey with a stroke through when off.
void Switch(engine::Node& panel, std::string name, float y, std::string caption, std::string_view picture) {
    ScreenParts::TextAt(panel, name + "Caption", {-230.0f, y}, {340.0f, 80.0f}, std::move(caption), 48,
                        ScreenStyle::VALUE, true);
    // The button gets no caption of its own, as each look below carries its own word.
    engine::Node& button =
        ScreenParts::ButtonAt(panel, name, {170.0f, y}, SWITCH_SIZE, "", ScreenStyle::BUTTON_QUIET);
    // Both looks are built in full on the same spot and ShowSwitches activates one of them, so a
    // tap swaps nodes and recolours nothing.
    for (const bool on : {true, false}) {
        engine::Node& look = Layout::Centered(button, on ? "on" : "off", SWITCH_SIZE);
        look.AddComponent<engine::Image>(on ? SWITCH_ON : ScreenStyle::BUTTON_QUIET,
                                         engine::ImageShape::RoundedRect, SWITCH_SIZE.y * 0.3f);
        // Inside the half width of 150, the icon spans -122 to -38 and the word -15 to 135, so the
        // two do not touch.
        ScreenParts::Picture(look, "icon", {84.0f, 84.0f}, {-80.0f, 0.0f}, picture, ScreenStyle::VALUE);
        if (!on) {
            // Made after the icon and centred on the same point, so that it crosses the picture;
            // its length of 104 stays below the diagonal of the 84 square, about 119.
            engine::Node& stroke = Layout::Centered(look, "stroke", {104.0f, 10.0f}, {-80.0f, 0.0f});
            stroke.Transform().localRotation = 45.0f;
            stroke.AddComponent<engine::Image>(ScreenStyle::LOSS, engine::ImageShape::RoundedRect, 5.0f);
        }
        ScreenParts::TextAt(look, "state", {60.0f, 0.0f}, {150.0f, 80.0f}, on ? "ON" : "OFF", 46,
                            ScreenStyle::VALUE, true);
    }
}

std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("SettingDialog");
    // Destroyed on closing, so the next opening runs OnCreate again and reads the switches and the
    // audience anew.
    root->AddComponent<SettingDialog>().m_DestroyOnClose = true;
    engine::Node& panel = ScreenParts::DialogPanel(*root, {900.0f, 1080.0f});
    ScreenParts::TextAt(panel, "title", {0.0f, 450.0f}, {700.0f, 100.0f}, "SETTINGS", 72, ScreenStyle::VALUE,
                        true);
    ScreenParts::ButtonAt(panel, "close", {370.0f, 450.0f}, {110.0f, 110.0f}, "X", ScreenStyle::BUTTON_QUIET);
    Switch(panel, "soundBtn", 290.0f, "SOUND", "sound");
    Switch(panel, "musicBtn", 140.0f, "MUSIC", "music");
    // The paired buttons are 380 wide at x -200 and 200: they span -390 to -10 and 10 to 390,
    // which leaves a gap of 20 and stays inside the panel's half width of 450.
    ScreenParts::ButtonAt(panel, "rateus", {RATE_X, -20.0f}, {380.0f, 130.0f}, "RATE US",
                          ScreenStyle::BUTTON);
    ScreenParts::ButtonAt(panel, "cashOut", {200.0f, -20.0f}, {380.0f, 130.0f}, "CASH OUT", ScreenStyle::WIN);
    ScreenParts::ButtonAt(panel, "contactus", {-200.0f, -180.0f}, {380.0f, 130.0f}, "CONTACT US",
                          ScreenStyle::BUTTON);
    ScreenParts::ButtonAt(panel, "checkUpdateBtn", {200.0f, -180.0f}, {380.0f, 130.0f}, "UPDATES",
                          ScreenStyle::BUTTON);
    ScreenParts::ButtonAt(panel, "TermsOfUseBtn", {-200.0f, -390.0f}, {380.0f, 90.0f}, "TERMS OF USE",
                          ScreenStyle::BUTTON_QUIET);
    ScreenParts::ButtonAt(panel, "PrivacyPolicyBtn", {200.0f, -390.0f}, {380.0f, 90.0f}, "PRIVACY POLICY",
                          ScreenStyle::BUTTON_QUIET);
    return root;
}

}  // namespace

// Has to run before Open, which looks the template up under the same key.
void SettingDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE), engine::Template("SettingDialog", Build));
}

SettingDialog* SettingDialog::Open() {
    return Dialog::Show<SettingDialog>(engine::ResourceStore::FindTemplate(std::string(TEMPLATE)));
}

bool SettingDialog::IsStopSound() {
    if (const SoundManager* sound = SoundManager::Instance()) return sound->IsStopSound();
    // With no manager and nothing stored, sound effects count as on.
    return GameData::GetInstance().GetBool(SoundManager::IS_STOP_SOUND, false);
}

bool SettingDialog::IsStopBgMusic() {
    if (const SoundManager* sound = SoundManager::Instance()) return sound->IsStopBgMusic();
    // The default differs from the one for sound effects: with no manager and nothing stored,
    // music counts as off.
    return GameData::GetInstance().GetBool(SoundManager::IS_STOP_BGMUSIC, true);
}

void SettingDialog::OnCreate() {
    Dialog::OnCreate();
    engine::Node& node = GetNode();
    engine::Node* sound = SceneUtil::FindChild(&node, "soundBtn");
    engine::Node* music = SceneUtil::FindChild(&node, "musicBtn");
    // Both buttons have children named "on" and "off", so the search starts at the button; from
    // the dialog's node the names would be ambiguous.
    mSoundOn = SceneUtil::FindChild(sound, "on");
    mSoundOff = SceneUtil::FindChild(sound, "off");
    mMusicOn = SceneUtil::FindChild(music, "on");
    mMusicOff = SceneUtil::FindChild(music, "off");
    // Needs the four pointers set just above, and hides the unused look of each switch, which
    // Build leaves in place.
    ShowSwitches();
    // Cash-out is only for the cash-reward audience; the rating takes the middle without it.
    if (!TimeHelper::IsFairmoonUser()) {
        SceneUtil::FindChild(&node, "cashOut")->SetActive(false);
        SceneUtil::FindChild(&node, "rateus")->Transform().localPosition.x = 0.0f;
    }
}

// Leaves exactly one look of each pair active, whatever was active before, so it can be called
// again after any change.
void SettingDialog::ShowSwitches() {
    const bool soundOn = !IsStopSound();
    const bool musicOn = !IsStopBgMusic();
    mSoundOn->SetActive(soundOn);
    mSoundOff->SetActive(!soundOn);
    mMusicOn->SetActive(musicOn);
    mMusicOff->SetActive(!musicOn);
}

void SettingDialog::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    const std::string& name = go.Name();
    const engine::Config& config = GameConfig::Instance();
    GameData& data = GameData::GetInstance();
    if (name == "close") {
        Dismiss();
    } else if (name == "soundBtn") {
        // The new flag is the opposite of the current state: with sound on, IsStopSound gives
        // false and stop becomes true.
        const bool stop = !IsStopSound();
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->SetIsStopSound(stop);
        } else {
            // Written under the key that IsStopSound reads when there is no manager, so the redraw
            // below sees the new state.
            data.SetBool(SoundManager::IS_STOP_SOUND, stop);
        }
        // Reads the state back instead of passing stop on, so the picture follows what was kept.
        ShowSwitches();
    } else if (name == "musicBtn") {
        const bool stop = !IsStopBgMusic();
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->SetIsStopBgMusic(stop);
        } else {
            data.SetBool(SoundManager::IS_STOP_BGMUSIC, stop);
        }
        ShowSwitches();
    } else if (name == "checkUpdateBtn") {
        ConfirmDialog::ShowConfirm(LATEST_VERSION_MESSAGE, {});
    } else if (name == "rateus") {
        StarDialog::Open();
    } else if (name == "contactus") {
        // The subject is the product name with the tail joined directly, which is why the tail
        // begins with a space. The last argument gives the progress, such as "Level 12" after
        // twelve passed levels.
        CompanySDKInterfaces::KivoUtil::sendEmailWithCommonInfo(
            config.GetString(GameConfig::SUPPORT_ADDRESS),
            config.GetString(GameConfig::PRODUCT_NAME) + MAIL_SUBJECT_TAIL,
            "Level " + std::to_string(StarDialogController::GetCurrentLevel()));
    } else if (name == "TermsOfUseBtn") {
        engine::UrlOpener::Open(config.GetString(GameConfig::TERMS_PAGE));
    } else if (name == "PrivacyPolicyBtn") {
        engine::UrlOpener::Open(config.GetString(GameConfig::PRIVACY_PAGE));
    } else if (name == "cashOut") {
        CompanySDKInterfacesFairmoon::OpenCashOut();
    }
}

}  // namespace rebound
