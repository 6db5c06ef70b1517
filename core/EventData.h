#pragma once

namespace KaloGame {

// Base of the bus's event payloads, part of its shared vocabulary; nothing in this game sends one.
class EventData {
public:
    virtual ~EventData() = default;
};

}  // namespace KaloGame
