/*
 * Logs a toast's text, then records the text and its length for later inspection.
 */
#include "platform/services/ToastBridge.h"

#include "platform/engine/Log.h"

namespace services {

void ToastBridge::Show(std::string_view text, ToastLength length) {
    engine::Log::Info("toast: " + std::string(text));
    m_shown.Add({std::string(text), length});
}

}  // namespace services
