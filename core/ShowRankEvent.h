#pragma once

#include <optional>

#include "core/AEvent.h"
#include "core/GEventAttribute.h"

namespace KaloGame {

// Showing the ranking is part of the bus's vocabulary; this game has nothing to do for it.
class ShowRankEvent final : public AEvent {
protected:
    void Run() override {}
};

template <>
inline constexpr std::optional<GEventAttribute> GEvent<ShowRankEvent>{GEventAttribute("ShowRank")};

}  // namespace KaloGame
