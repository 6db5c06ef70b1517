#pragma once

#include <optional>

#include "core/AEvent.h"
#include "core/GEventAttribute.h"

namespace KaloGame {

// Starting a solo game is part of the bus's vocabulary; this game has nothing to do for it.
class StartGameSoloEvent final : public AEvent {
protected:
    void Run() override {}
};

template <>
inline constexpr std::optional<GEventAttribute> GEvent<StartGameSoloEvent>{GEventAttribute("StartGameSolo")};

}  // namespace KaloGame
