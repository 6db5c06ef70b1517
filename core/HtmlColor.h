#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace KaloGame {

// An HTML colour text: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" in hex digits of either case, or
// one of the common colour names in any letter case ("red", "gold", "grey", ...). Nothing for any
// other text, surrounding blanks included.
std::optional<engine::Color> ParseHtmlColor(std::string_view text);

}  // namespace KaloGame
