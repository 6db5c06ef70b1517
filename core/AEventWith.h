#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/IEvent.h"
#include "platform/engine/TypeName.h"

namespace KaloGame {

// Base of the commands that take one datum of type A. Sent without a datum is a not-implemented
// error; a null datum (none, or nullptr) runs with A's empty value; a datum of another type is an
// invalid-conversion error.
template <std::default_initializable A>
class AEventWith : public IEvent {
public:
    void Handle() override { throw std::logic_error("not implemented: this command needs a datum"); }
    void Handle(const std::any& a) override {
        if (!a.has_value() || a.type() == typeid(std::nullptr_t)) {
            Run(A{});
        } else if (const A* datum = std::any_cast<A>(&a)) {
            Run(*datum);
        } else {
            throw std::invalid_argument("invalid conversion: the datum is " + engine::TypeName(a.type()) +
                                        ", the command takes " + engine::TypeName(typeid(A)));
        }
    }

protected:
    virtual void Run(A a) = 0;
};

}  // namespace KaloGame
