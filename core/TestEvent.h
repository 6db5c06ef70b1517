#pragma once

#include <optional>

#include "core/AEvent.h"
#include "core/GEventAttribute.h"

namespace KaloGame {

// Proves the bus reaches its commands: writes "test" to the log.
class TestEvent final : public AEvent {
protected:
    void Run() override;
};

template <>
inline constexpr std::optional<GEventAttribute> GEvent<TestEvent>{GEventAttribute("Test")};

}  // namespace KaloGame
