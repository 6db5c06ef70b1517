/*
 * Runs the maker function stored by Of and logs the class name when it yields no command.
 */
#include "core/GEventClass.h"

#include "platform/engine/Log.h"

namespace KaloGame {

std::shared_ptr<IEvent> GEventClass::Create() const {
    std::shared_ptr<IEvent> command = m_create();
    if (!command) {
        engine::Log::Error(m_name + " 没有继承IEvent");
    }
    return command;
}

}  // namespace KaloGame
