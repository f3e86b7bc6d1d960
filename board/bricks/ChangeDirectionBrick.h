#pragma once

#include "board/bricks/SpecialBrick.h"

namespace rebound {

/// Turns a passing ball; its emitter shows the new heading.
class ChangeDirectionBrick : public SpecialBrick {
public:
    static constexpr std::string_view EMITTER = "emitter";

    void ResetData() override;
    /// Turns the emitter to angle degrees and shows it.
    void SetShapeRotation(float angle);

private:
    engine::Node* Emitter();
};

}  // namespace rebound
