#pragma once

#include "platform/engine/Component.h"

namespace KaloGame {

// Lowers a full-width top panel out of the way of a notched phone's sensor housing.
class UIRectLayout final : public engine::Component {
public:
    static constexpr float kNotchOffset = 44.0f;

protected:
    void Awake() override;
};

}  // namespace KaloGame
