#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace engine {

// The longest line a JSON-lines reader takes. The longest real lines are a recording's first one, which
// carries the settings files, at some kilobytes, and an analytics event at a few hundred bytes: this
// leaves ample margin while keeping a line without an end (/dev/zero) from taking the memory.
inline constexpr size_t kMaxJsonLineBytes = size_t{16} * 1024 * 1024;

enum class JsonLine {
    Whole,    // a line and its line break
    Unended,  // the last line, which the file ends without a line break
    End,      // nothing is left
    TooLong,  // longer than kMaxJsonLineBytes; the rest of the input is left unread
};

// Reads the next line, without its line break, into `line`.
JsonLine ReadJsonLine(std::istream& in, std::string& line);

// "longer than 16777216 bytes", for the message about a line ReadJsonLine found too long.
std::string TooLongLineText();

}  // namespace engine
