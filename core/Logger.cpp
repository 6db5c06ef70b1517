/*
 * Funnels the three public calls into one writer, so the method chosen makes no difference to the
 * output.
 */
#include "core/Logger.h"

#include "core/ToastMessage.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"

namespace KaloGame {

namespace {
constexpr std::string_view kTag = "[ads]";
}

void Logger::Log(const Message& message) {
    Write(message);
}

void Logger::LogWarning(const Message& message) {
    Write(message);
}

void Logger::LogError(const Message& message) {
    Write(message);
}

void Logger::Write(const Message& message) {
    const std::string text = message.Text().value_or("");
    // Only the log line goes through LoggedValue; the toast below gets the text as it came.
    engine::Log::Info(std::string(kTag) + engine::LoggedValue(text));
    // An absent message has no text to show.
    if (DEBUG && message.Text()) {
        ToastMessage::Instance().showToastOnUiThread(text);
    }
}

}  // namespace KaloGame
