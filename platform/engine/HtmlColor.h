#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

// Reads an HTML colour text: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" in hexadecimal digits of either
// case, or one of the common colour names ("red", "orange", "navy", ...; any letter case). Nothing for
// any other text.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
