#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Input.h"

namespace web {

// The engine's key for a keyboard event's `code` (the key's place on the keyboard, such as "KeyN",
// "Digit3", "ArrowLeft"), or none for keys the game does not read.
std::optional<engine::Key> KeyOfDomCode(std::string_view code);

}  // namespace web
