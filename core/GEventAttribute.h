#pragma once

#include <optional>
#include <string_view>

namespace KaloGame {

// The tag that makes a class a command of the event bus, naming the event that runs it.
struct GEventAttribute {
    constexpr explicit GEventAttribute(std::string_view type) : Type(type) {}
    std::string_view Type;
};

// A class's tag, declared right after the class:
//     template <>
//     inline constexpr std::optional<GEventAttribute> GEvent<RateEvent>{GEventAttribute("Rate")};
// A specialisation belongs to exactly one class, so a derived class does not inherit its base's tag,
// and a second tag on the same class does not compile.
template <class T>
inline constexpr std::optional<GEventAttribute> GEvent = std::nullopt;

}  // namespace KaloGame
