#pragma once

#include <string>

#include "core/EventData.h"

namespace KaloGame {

// The payload of a purchase, by its product identifier; part of the bus's shared vocabulary.
class RechargeEventData : public EventData {
public:
    std::string identifier;
};

}  // namespace KaloGame
