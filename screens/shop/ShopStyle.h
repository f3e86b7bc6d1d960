#pragma once

#include "engine/core/Color.h"

namespace rebound {

/// The shop's own colours, beside the shared ones of ScreenStyle.
struct ShopStyle {
    /// An entry's card on the dialog's panel.
    static constexpr engine::Color CARD{44, 50, 76, 255};
    /// The use button and the in-use marker's caption: the colour of a choice made.
    static constexpr engine::Color USE{72, 196, 120, 255};
    static constexpr engine::Color IN_USE_BACK{30, 64, 48, 255};
    /// A tab: the open page's is lit.
    static constexpr engine::Color TAB{52, 58, 88, 255};
    static constexpr engine::Color TAB_ON{66, 116, 226, 255};
    /// The badge with the videos left today.
    static constexpr engine::Color BADGE{232, 72, 88, 255};
};

}  // namespace rebound
