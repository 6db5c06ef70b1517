#pragma once

#include "core/AutoDesactiveBase.h"

namespace KaloGame {

// The framework's self-removing effect: Init() always starts the delayed removal, and every
// animation end removes only this object.
class FrameworkAutoDesactive final : public AutoDesactiveBase {
public:
    void Init() override;
    void OnAnimationPlayFinished(int animId) override;
};

}  // namespace KaloGame
