/*
 * Throws for every datum, even an empty std::any, without calling Run.
 */
#include "core/AEvent.h"

#include <stdexcept>

namespace KaloGame {

void AEvent::Handle(const std::any& /*a*/) {
    throw std::logic_error("not implemented: this command takes no datum");
}

}  // namespace KaloGame
