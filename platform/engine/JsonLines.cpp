/*
 * Splits a stream into lines of bounded length, reading byte by byte from its buffer and reporting
 * how each line ended.
 */
#include "platform/engine/JsonLines.h"

#include <istream>
#include <streambuf>

namespace engine {

JsonLine ReadJsonLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) {
        return JsonLine::End;
    }
    for (;;) {
        const std::streambuf::int_type next = buffer->sbumpc();
        if (std::streambuf::traits_type::eq_int_type(next, std::streambuf::traits_type::eof())) {
            // Makes the next call return End: "a\nb" gives Whole, Unended, End.
            in.setstate(std::ios::eofbit);
            return line.empty() ? JsonLine::End : JsonLine::Unended;
        }
        const char c = std::streambuf::traits_type::to_char_type(next);
        if (c == '\n') {
            return JsonLine::Whole;
        }
        // Checked after the line break, so a line of exactly the limit still counts as Whole.
        if (line.size() == kMaxJsonLineBytes) {
            return JsonLine::TooLong;
        }
        line.push_back(c);
    }
}

std::string TooLongLineText() {
    return "longer than " + std::to_string(kMaxJsonLineBytes) + " bytes";
}

}  // namespace engine
