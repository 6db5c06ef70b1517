#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace KaloGame {

// The ad layer's log. Every line is "[ads]" directly followed by the message, at info level whatever
// the method, so that the ad traffic reads as one stream; with DEBUG on, each message is also shown
// as a toast. Messages carry orders, documents and errors from outside: they are logged as
// engine::LoggedValue writes them.
class Logger {
public:
    // What the ad code logs: a text, an error, or nothing (the line is then the tag alone).
    class Message {
    public:
        Message(std::nullptr_t) {}   // NOLINT(google-explicit-constructor)
        Message(const char* text) {  // NOLINT(google-explicit-constructor)
            if (text != nullptr) {
                m_text = text;
            }
        }
        Message(std::string_view text) : m_text(text) {}                // NOLINT(google-explicit-constructor)
        Message(const std::string& text) : m_text(text) {}              // NOLINT(google-explicit-constructor)
        Message(const std::exception& error) : m_text(error.what()) {}  // NOLINT(google-explicit-constructor)

        const std::optional<std::string>& Text() const { return m_text; }

    private:
        std::optional<std::string> m_text;
    };

    static void Log(const Message& message);
    static void LogWarning(const Message& message);
    static void LogError(const Message& message);

    // Nothing in the game turns toast mirroring on; tests do, and must turn it off again.
    static void SetDebugForTests(bool on) { DEBUG = on; }

private:
    static void Write(const Message& message);

    static inline bool DEBUG = false;
};

}  // namespace KaloGame
