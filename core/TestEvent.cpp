/*
 * Logs one fixed line at info level, touching no state.
 */
#include "core/TestEvent.h"

#include "platform/engine/Log.h"

namespace KaloGame {

void TestEvent::Run() {
    engine::Log::Info("test");
}

}  // namespace KaloGame
