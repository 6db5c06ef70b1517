/*
 * Logs each toast and then records it, with its own copy of the text.
 */
#include "platform/services/ToastBridge.h"

#include "platform/engine/Log.h"

namespace engine {

void ToastBridge::Show(std::string_view text, ToastLength length) {
    Log::Info("toast: " + std::string(text));
    m_shown.Add({std::string(text), length});
}

}  // namespace engine
