#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/ResourceStore.h"
#include "ui/layers/Dialog.h"

namespace rebound {

/// A ready-made message dialog: a text and up to two buttons, each shown only when its template gives
/// it a background image.
class GeneralDialog : public Dialog {
public:
    static constexpr std::string_view BUTTON_NEGATIVE = "button_negative";
    static constexpr std::string_view BUTTON_POSITIVE = "button_positive";
    /// Where the templates of general dialogs live.
    static constexpr std::string_view TEMPLATE_FOLDER = "UIRes/GeneralDialog/";

    // ---- set in the template ----
    /// The message; the two characters backslash and n stand for a line break.
    std::string m_Content;
    std::optional<engine::ImageResource> m_ButtonNegativeBg;
    std::optional<engine::ImageResource> m_ButtonPositiveBg;

    // ---- found at creation among the descendants ----
    engine::Node* mContentText = nullptr;
    engine::Node* mButtonNegative = nullptr;
    engine::Node* mButtonPositive = nullptr;
    engine::Node* mButtons = nullptr;

    /// Loads "UIRes/GeneralDialog/" + name without caching and adds it to manager with animation; the
    /// dialog, or none when the layer is already added or is no general dialog.
    static GeneralDialog* ShowGeneralDialog(std::string_view name, LayerManager& manager,
                                            OnDialogClickDelegate onClick = {});

    void OnCreate() override;
    /// Replaces the message (backslash-n pairs become line breaks).
    void SetContentText(std::string_view text);

private:
    void ApplyResources();
    void ApplyButton(engine::Node* button, const std::optional<engine::ImageResource>& background);
};

}  // namespace rebound
