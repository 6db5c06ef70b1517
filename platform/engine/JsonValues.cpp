#include "platform/engine/JsonValues.h"

#include <algorithm>
#include <limits>

#include "platform/engine/LoggedValue.h"

namespace engine {

namespace {

// Long values are cut in error messages so one bad field cannot flood the log.
constexpr size_t kMaxQuotedValue = 40;

// One element that is not a number rejects the whole array. Both bounds are inclusive, so equal
// ones demand an exact length.
std::optional<std::vector<float>> ReadNumbers(const nlohmann::json& value, size_t minCount, size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (const auto& element : value) {
        if (!element.is_number()) {
            return std::nullopt;
        }
        numbers.push_back(element.get<float>());
    }
    return numbers;
}

}  // namespace

std::string FormatFault(std::string_view file, const JsonFault& fault) {
    // The file may be named on the command line and the pointer holds the document's own keys.
    std::string text = EscapedText(file);
    if (!fault.pointer.empty()) {
        text += ": " + LoggedValue(fault.pointer);
    }
    return text + ": " + fault.message;
}

// Goes character by character, so the '~' written for a '/' is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string PointerToken(std::string_view key) {
    std::string token;
    for (const char c : key) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

std::string ChildPointer(std::string_view pointer, std::string_view key) {
    return std::string(pointer) + "/" + PointerToken(key);
}

std::optional<std::string> ParseJson(std::string_view text, nlohmann::json& out) {
    // The parser takes a NUL for the end of the text and would ignore whatever follows it; JSON never
    // holds one raw, so a NUL anywhere means the file is not what it seems.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        out = nullptr;
        const std::string_view before = text.substr(0, nul);
        const size_t lineStart = before.rfind('\n');
        const auto line = std::count(before.begin(), before.end(), '\n') + 1;
        const size_t column = nul - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        return "invalid JSON: a NUL byte at line " + std::to_string(line) + ", column " +
               std::to_string(column);
    }
    bool tooDeep = false;
    // Containers past the limit are dropped while parsing, so a hostile document never grows a tree
    // that the recursive readers and copies would overflow the stack on.
    const auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        tooDeep = tooDeep || (opens && depth >= kMaxJsonDepth);
        return !tooDeep;
    };
    try {
        out = nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::exception& error) {
        // A parse error, or a number beyond a double's range.
        // The parser quotes the bytes it stopped at, which may be anything.
        return "invalid JSON: " + LoggedValue(error.what());
    }
    if (tooDeep) {
        out = nullptr;
        return "invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    }
    return std::nullopt;
}

std::optional<std::string> FindUnknownKey(const nlohmann::json& object,
                                          std::span<const std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        // nlohmann::json keeps object keys sorted by default, so the key returned is the first
        // unknown one in that order, not in the order of the text.
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            return key;
        }
    }
    return std::nullopt;
}

std::optional<int> JsonValue<int>::Read(const nlohmann::json& value) {
    // Unsigned comes first because is_number_integer is true for it too, and 18446744073709551615
    // read as int64_t would turn into -1 and pass the range check. 3000000000 exceeds a 32-bit int
    // and gives nothing, as does 3.0, which is stored as floating point.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        return number <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                   ? std::optional<int>(static_cast<int>(number))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                   ? std::optional<int>(static_cast<int>(number))
                   : std::nullopt;
    }
    return std::nullopt;
}

std::optional<float> JsonValue<float>::Read(const nlohmann::json& value) {
    return value.is_number() ? std::optional<float>(value.get<float>()) : std::nullopt;
}

std::optional<bool> JsonValue<bool>::Read(const nlohmann::json& value) {
    return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

std::optional<std::string> JsonValue<std::string>::Read(const nlohmann::json& value) {
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

std::optional<Vector2> JsonValue<Vector2>::Read(const nlohmann::json& value) {
    const auto numbers = ReadNumbers(value, 2, 2);
    return numbers ? std::optional<Vector2>(Vector2{(*numbers)[0], (*numbers)[1]}) : std::nullopt;
}

std::optional<Vector3> JsonValue<Vector3>::Read(const nlohmann::json& value) {
    const auto numbers = ReadNumbers(value, 3, 3);
    return numbers ? std::optional<Vector3>(Vector3{(*numbers)[0], (*numbers)[1], (*numbers)[2]})
                   : std::nullopt;
}

std::optional<Color> JsonValue<Color>::Read(const nlohmann::json& value) {
    const auto numbers = ReadNumbers(value, 3, 4);
    if (!numbers) {
        return std::nullopt;
    }
    // Three numbers mean an opaque colour. The channels are kept as written, with no clamp to
    // 0..1.
    const float alpha = numbers->size() == 4 ? (*numbers)[3] : 1.0f;
    return Color{(*numbers)[0], (*numbers)[1], (*numbers)[2], alpha};
}

std::optional<std::vector<std::string>> JsonValue<std::vector<std::string>>::Read(
    const nlohmann::json& value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> strings;
    // An empty array gives an empty list, not nullopt; one element of another type rejects them
    // all.
    for (const auto& element : value) {
        if (!element.is_string()) {
            return std::nullopt;
        }
        strings.push_back(element.get<std::string>());
    }
    return strings;
}

std::string ExpectedText(std::string_view expected, const nlohmann::json& got) {
    std::string quoted = got.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (quoted.size() > kMaxQuotedValue) {
        quoted = quoted.substr(0, kMaxQuotedValue) + "...";
    }
    // JSON leaves DEL and C1 controls as they are.
    return "expected " + std::string(expected) + ", got " + EscapedText(quoted);
}

}  // namespace engine
