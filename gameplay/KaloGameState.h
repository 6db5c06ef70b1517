/*
 * Names the three phases of play, stored as 32-bit integers from 0.
 */
#pragma once

#include <cstdint>

namespace KaloGame {

enum class KaloGameState : int32_t {
    Hall = 0,
    Gaming = 1,
    Result = 2,
};

}  // namespace KaloGame
