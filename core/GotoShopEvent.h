#pragma once

#include <optional>

#include "core/AEvent.h"
#include "core/GEventAttribute.h"

namespace KaloGame {

// Opening the shop is part of the bus's vocabulary; this game has nothing to do for it.
class GotoShopEvent final : public AEvent {
protected:
    void Run() override {}
};

template <>
inline constexpr std::optional<GEventAttribute> GEvent<GotoShopEvent>{GEventAttribute("GotoShop")};

}  // namespace KaloGame
