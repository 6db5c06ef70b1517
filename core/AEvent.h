#pragma once

#include <any>

#include "core/IEvent.h"

namespace KaloGame {

// Base of the commands that take no datum; sending one a datum is a not-implemented error.
class AEvent : public IEvent {
public:
    void Handle() override { Run(); }
    void Handle(const std::any& a) override;

protected:
    virtual void Run() = 0;
};

}  // namespace KaloGame
