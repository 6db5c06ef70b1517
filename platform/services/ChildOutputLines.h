#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace services {

// Turns what a child process writes into game log lines "tag: text", bounded, so that a chatty child
// (a browser reporting its own troubles) can neither flood the log nor make one line of any length.
class ChildOutputLines {
public:
    static constexpr size_t kMaxLineBytes = 300;
    static constexpr size_t kMaxLines = 40;

    explicit ChildOutputLines(std::string tag);

    // Logs every line `bytes` completes; a line longer than kMaxLineBytes is cut there.
    void Feed(std::string_view bytes);
    // The output has ended: logs a last line that had no newline.
    void Finish();

private:
    void Emit(std::string_view text);

    std::string m_tag;
    std::string m_partial;
    // The rest of a line that has been cut.
    bool m_skippingToNewline = false;
    size_t m_emitted = 0;
};

}  // namespace services
