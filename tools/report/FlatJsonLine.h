#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace report {

// The top-level members of one JSON object, read without building a tree: strings and arrays of strings
// are kept decoded, anything else only checked. A million log lines a second need this; a line it refuses
// is not valid JSON (or not an object), and the full parser says why.
class FlatJsonLine {
public:
    // False when `line` is not one valid JSON object.
    bool Read(std::string_view line);

    // The string member `key`, or null when it is absent or not a string (the last one wins).
    const std::string* String(std::string_view key) const;
    // The array member `key` when every item is a string, or null.
    const std::vector<std::string>* Strings(std::string_view key) const;

private:
    enum class Type { String, Array, Other };
    struct Member {
        std::string key;
        Type type = Type::Other;
        std::string text;
        std::vector<std::string> items;
        bool allStrings = true;
    };

    const Member* Find(std::string_view key) const;

    std::vector<Member> m_members;
    size_t m_count = 0;  // members in use; their buffers are kept from line to line
};

}  // namespace report
