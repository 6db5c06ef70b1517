#pragma once

#include <optional>

#include "core/AEvent.h"
#include "core/GEventAttribute.h"

namespace KaloGame {

// Starting a versus game is part of the bus's vocabulary; this game has nothing to do for it.
class StartGameVersusEvent final : public AEvent {
protected:
    void Run() override {}
};

template <>
inline constexpr std::optional<GEventAttribute> GEvent<StartGameVersusEvent>{
    GEventAttribute("StartGameVersus")};

}  // namespace KaloGame
