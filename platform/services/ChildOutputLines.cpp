/*
 * Cuts a byte stream into log lines. Feed may be handed pieces that end anywhere, so the
 * unfinished line waits in m_partial between calls until a newline, the length limit or Finish
 * ends it.
 */
#include "platform/services/ChildOutputLines.h"

#include <utility>

#include "platform/engine/Log.h"

namespace services {

ChildOutputLines::ChildOutputLines(std::string tag) : m_tag(std::move(tag)) {}

void ChildOutputLines::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (c == '\n') {
            if (!m_skippingToNewline) {
                Emit(m_partial);
            }
            m_partial.clear();
            m_skippingToNewline = false;
        } else if (!m_skippingToNewline) {
            // Cutting as soon as the limit is reached keeps m_partial at 300 bytes at most, even
            // if no newline ever comes.
            m_partial.push_back(c);
            if (m_partial.size() == kMaxLineBytes) {
                Emit(m_partial + " [cut]");
                m_partial.clear();
                m_skippingToNewline = true;
            }
        }
    }
}

void ChildOutputLines::Finish() {
    if (!m_partial.empty()) {
        Emit(m_partial);
        m_partial.clear();
    }
    m_skippingToNewline = false;
}

void ChildOutputLines::Emit(std::string_view text) {
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    // Calls 1 to 40 log their text, call 41 logs the notice and raises the count to 41, and later
    // ones return.
    if (m_emitted < kMaxLines) {
        engine::Log::Info(m_tag + ": " + std::string(text));
    } else if (m_emitted == kMaxLines) {
        engine::Log::Info(m_tag + ": further output is not logged");
    } else {
        return;
    }
    ++m_emitted;
}

}  // namespace services
