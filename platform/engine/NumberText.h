#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A number as the shortest text that reads back as the same number: "10", "137.5", "1e+20".
std::string ShortestText(float value);
std::string ShortestText(double value);

// The number that the whole of `text` spells in the C locale's form ("-2.5", "1e3"); nothing for other
// text or a number out of the type's range.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
