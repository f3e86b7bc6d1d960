#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/layers/Dialog.h"

namespace rebound {

/// The game's yes/no box: a message, "sure" and an optional "cancel", each running its action after the
/// box has been dismissed.
class ConfirmDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/ConfirmDialog";
    using Action = std::function<void()>;

    /// Registers the template (once at start-up).
    static void Register();
    /// Opens a box with msg; no cancel action hides the cancel button.
    static ConfirmDialog* ShowConfirm(std::string msg, Action onSure, Action onCancel = {});

    void OnClick(engine::Node& go) override;

    std::string m_Content;
    Action m_Sure;
    Action m_Cancel;
    engine::Node* m_CancelBtn = nullptr;
};

}  // namespace rebound
