#pragma once

#include <any>

namespace KaloGame {

// A command of the event bus: run with no datum, or with one.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Handle() = 0;
    virtual void Handle(const std::any& a) = 0;
};

}  // namespace KaloGame
