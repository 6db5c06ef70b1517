#pragma once

#include <span>

#include "core/GEventClass.h"

namespace KaloGame {

// The game's classes that the event bus's command discovery walks, in declaration order. This list
// stands in for looking through the program's types at run time: a new command is added here.
std::span<const GEventClass> GameEventClasses();

}  // namespace KaloGame
