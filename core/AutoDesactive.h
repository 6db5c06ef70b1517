#pragma once

#include "core/AutoDesactiveBase.h"

namespace KaloGame {

// The game's self-removing effect (swallow bursts, praise tips): the delayed removal can be switched
// off, and animation id 100 removes the parent object with it.
class AutoDesactive final : public AutoDesactiveBase {
public:
    // The animation-end id that removes the parent object instead of only this one.
    static constexpr int kRemoveParentAnimId = 100;

    bool DismissByDelay = true;

    // Starts the delayed removal when DismissByDelay is on.
    void Init() override;
    void OnAnimationPlayFinished(int animId) override;
};

}  // namespace KaloGame
