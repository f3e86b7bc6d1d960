/*
 * Announces obtained items one at a time on a canvas that stays hidden between uses. SetItems
 * appends to a queue; ShowDialog stores the close action and starts a run, in which ShowNext takes
 * one entry per tap or when the optional delay ends. The call that finds the queue empty hides the
 * canvas and runs the action. The root node's active flag doubles as the showing state, so a
 * ShowDialog call during a run leaves that run's action and timer alone.
 */
#include "screens/ObtainItemDialog.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/RoutineScheduler.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

constexpr engine::Color MASK_COLOR = engine::Color::Rgb(0x000000, 170);
constexpr engine::Color ICON_COLOR = engine::Color::Rgb(0xF2B632);
// White leaves the picture's own colours unchanged; ICON_COLOR belongs to the flat tile and would
// stain it.
constexpr engine::Color SPRITE_TINT = engine::Color::Rgb(0xFFFFFF);
constexpr engine::Color GLOW_COLOR = engine::Color::Rgb(0xFFF2B0, 120);
constexpr engine::Vec2 ICON_SIZE{240.0f, 240.0f};
constexpr engine::Vec2 GLOW_SIZE{420.0f, 420.0f};

}  // namespace

// Climbs to the topmost ancestor first, so a node anywhere in the scene will do as a start. The
// name searched for is the one Create gives its canvas, and the two must stay equal.
ObtainItemDialog* ObtainItemDialog::Find(engine::Node& node) {
    engine::Node* root = &node;
    while (root->Parent()) root = root->Parent();
    return SceneUtil::FindChildComponent<ObtainItemDialog>(root, "ObtainItemDialog");
}

ObtainItemDialog& ObtainItemDialog::Create(engine::Node& parent) {
    engine::Canvas& canvas = engine::Canvas::CreateScreenCanvas(parent, "ObtainItemDialog", SORTING_ORDER);
    canvas.overrideSorting = true;
    engine::Node& root = canvas.GetNode();

    // The whole screen dims and takes the taps, so nothing below is touched while the popup shows.
    engine::Node& mask = root.CreateChild("Mask");
    // Anchors in opposite corners with no extra size stretch the mask over its whole parent,
    // whatever the resolution.
    mask.Transform().anchorMin = {0.0f, 0.0f};
    mask.Transform().anchorMax = {1.0f, 1.0f};
    mask.Transform().sizeDelta = {0.0f, 0.0f};
    mask.AddComponent<engine::Image>(MASK_COLOR);

    engine::Node& effect = Layout::Centered(root, "ClickEffect", GLOW_SIZE, {0.0f, 60.0f});
    effect.AddComponent<engine::Image>(GLOW_COLOR, engine::ImageShape::Circle);
    effect.SetActive(false);

    engine::Node& icon = Layout::Centered(root, "Icon", ICON_SIZE, {0.0f, 60.0f});
    auto& iconImage = icon.AddComponent<engine::Image>(ICON_COLOR, engine::ImageShape::RoundedRect, 36.0f);

    engine::Node& count = Layout::Centered(root, "Count", {600.0f, 120.0f}, {0.0f, -140.0f});
    auto& countText = count.AddComponent<engine::Text>("", 80);
    countText.bold = true;

    auto& dialog = root.AddComponent<ObtainItemDialog>();
    dialog.m_Icon = &iconImage;
    dialog.m_CountText = &countText;
    dialog.m_ClickEffect = &effect;
    root.SetActive(false);
    return dialog;
}

void ObtainItemDialog::SetItems(std::string icon, int num) {
    mQueue.emplace_back(std::move(icon), num);
}

bool ObtainItemDialog::IsShowing() const {
    return GetNode().ActiveSelf();
}

void ObtainItemDialog::ShowDialog(std::function<void()> onClose, float closeDelay) {
    // Tested before mOnClose is assigned, because the run in progress still has to call its own
    // action.
    if (IsShowing()) return;
    // Kept before the first entry shows, so that an empty queue closes at once and still runs it.
    mOnClose = std::move(onClose);
    ShowNext();
    // IsShowing is asked again because ShowNext may have found nothing queued and closed already.
    if (closeDelay > 0.0f && IsShowing()) mTimer = engine::StartRoutine(*this, CloseDelayRoutine(closeDelay));
}

void ObtainItemDialog::ShowObtained(std::string_view icon, int num) {
    SetItems(std::string(icon), num);
    ShowDialog(nullptr, 0.0f);
}

void ObtainItemDialog::ShowNext() {
    if (!mQueue.empty()) {
        // The entry is moved out first, since pop_front destroys the element it came from. An
        // entry with count 3 then reads "X3".
        auto [sprite, count] = std::move(mQueue.front());
        mQueue.pop_front();
        mIconSprite = std::string(SPRITE_FOLDER) + sprite;
        ShowIcon();
        if (m_CountText) m_CountText->text = "X" + std::to_string(count);
        GetNode().SetActive(true);
        if (m_ClickEffect && !m_ClickEffect->ActiveSelf()) m_ClickEffect->SetActive(true);
        return;
    }
    // A delay still pending after the last tap would otherwise call ShowNext later and cut short
    // the first entry of a following run.
    StopTimer();
    GetNode().SetActive(false);
    // Forgotten before it runs: the action may queue and show the popup again.
    std::function<void()> onClose = std::move(mOnClose);
    mOnClose = nullptr;
    if (onClose) onClose();
}

void ObtainItemDialog::ShowIcon() {
    if (!m_Icon) return;
    try {
        m_Icon->sprite = engine::Sprite::FromFile(ResourceManager::LoadSprite(mIconSprite, true).file);
        m_Icon->color = SPRITE_TINT;
    } catch (const ResourceNotFoundError& error) {
        // Not even the default picture is there: the flat tile stands in for the icon.
        engine::Log::Warning("ObtainItemDialog {}", error.what());
        // The sprite is emptied as well as the colour changed, or the previous entry's picture
        // would remain under the new count.
        m_Icon->sprite = {};
        m_Icon->color = ICON_COLOR;
    }
}

void ObtainItemDialog::OnPointerUp(const engine::PointerEvent&) {
    ShowNext();
}

void ObtainItemDialog::OnDisable() {
    if (m_ClickEffect) m_ClickEffect->SetActive(false);
}

engine::Routine ObtainItemDialog::CloseDelayRoutine(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The handle is cleared first: ShowNext may reach StopTimer, which would otherwise try to stop
    // the very routine that is calling it.
    mTimer = {};
    ShowNext();
}

void ObtainItemDialog::StopTimer() {
    if (mTimer.IsRunning()) engine::RoutineScheduler::Instance().Stop(mTimer);
    mTimer = {};
}

}  // namespace rebound
