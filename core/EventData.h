#pragma once

#include <string>

namespace KaloGame {

// Payload types of the bus's shared vocabulary; nothing in this game sends them.
class EventData {
public:
    virtual ~EventData() = default;
};

class RechargeEventData : public EventData {
public:
    std::string identifier;
};

}  // namespace KaloGame
