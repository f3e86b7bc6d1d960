#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

namespace rebound {

/// Numbers in animation files may be JSON numbers or strings. In a string, blanks around it are ignored and
/// an empty one is 0; "s-f" (a '-' after the first character) is s seconds and f frames at 24 frames per
/// second whatever the animation's rate; "50%" is 0.5; anything else is a plain decimal. So "0-12" is frame
/// 12, "1-12" frame 36 and "-30" is -30.
/// None when the value is neither a number nor a string of one of those forms.
std::optional<float> AnimationNumber(const nlohmann::json& value);
/// The same rules for the text of a string value.
std::optional<float> AnimationNumberText(std::string_view text);

}  // namespace rebound
