#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// A fault in a JSON document: where (a JSON pointer, "" for the whole document) and what.
struct JsonFault {
    std::string pointer;
    std::string message;
};

// "file: /pointer: message", the form every content error takes; the file and the pointer escaped as
// EscapedText does.
std::string FormatFault(std::string_view file, const JsonFault& fault);
// Escapes a key for use as one token of a JSON pointer.
std::string PointerToken(std::string_view key);
// Deeper than any real document needs: the deepest content nests 10 levels.
constexpr int kMaxJsonDepth = 64;

// Parses `text` into `out`; on failure returns the parser's message (with line and column). A number
// beyond a double's range, nesting deeper than kMaxJsonDepth, and a NUL byte anywhere are failures too.
std::optional<std::string> ParseJson(std::string_view text, nlohmann::json& out);
// The first key of `object` that is not in `known`, if any.
std::optional<std::string> FindUnknownKey(const nlohmann::json& object,
                                          std::span<const std::string_view> known);

// Typed reading of one JSON value: Read gives nothing when the value has another shape, and
// kExpected says what shape was wanted.
template <class V>
struct JsonValue;

template <>
struct JsonValue<int> {
    static constexpr std::string_view kExpected = "an integer";
    static std::optional<int> Read(const nlohmann::json& value);
};
template <>
struct JsonValue<float> {
    static constexpr std::string_view kExpected = "a number";
    static std::optional<float> Read(const nlohmann::json& value);
};
template <>
struct JsonValue<bool> {
    static constexpr std::string_view kExpected = "true or false";
    static std::optional<bool> Read(const nlohmann::json& value);
};
template <>
struct JsonValue<std::string> {
    static constexpr std::string_view kExpected = "a string";
    static std::optional<std::string> Read(const nlohmann::json& value);
};
template <>
struct JsonValue<Vector2> {
    static constexpr std::string_view kExpected = "[x, y]";
    static std::optional<Vector2> Read(const nlohmann::json& value);
};
template <>
struct JsonValue<Vector3> {
    static constexpr std::string_view kExpected = "[x, y, z]";
    static std::optional<Vector3> Read(const nlohmann::json& value);
};
template <>
struct JsonValue<Color> {
    static constexpr std::string_view kExpected = "[r, g, b] or [r, g, b, a]";
    static std::optional<Color> Read(const nlohmann::json& value);
};
template <>
struct JsonValue<std::vector<std::string>> {
    static constexpr std::string_view kExpected = "a list of strings";
    static std::optional<std::vector<std::string>> Read(const nlohmann::json& value);
};
template <>
struct JsonValue<nlohmann::json> {
    static constexpr std::string_view kExpected = "JSON";
    static std::optional<nlohmann::json> Read(const nlohmann::json& value) { return value; }
};

// "expected an integer, got "3"" for a value of the wrong shape.
std::string ExpectedText(std::string_view expected, const nlohmann::json& got);
template <class V>
std::string ExpectedText(const nlohmann::json& got) {
    return ExpectedText(JsonValue<V>::kExpected, got);
}

// The pointer of `key` inside the value at `pointer`.
std::string ChildPointer(std::string_view pointer, std::string_view key);

// Reads `key` of `object` into `out` when it is there; a value of the wrong shape is a fault.
template <class V>
std::optional<JsonFault> ReadOptionalKey(const nlohmann::json& object, std::string_view key,
                                         std::string_view pointer, V& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::nullopt;
    }
    std::optional<V> value = JsonValue<V>::Read(*found);
    if (!value) {
        return JsonFault{ChildPointer(pointer, key), ExpectedText<V>(*found)};
    }
    out = std::move(*value);
    return std::nullopt;
}

}  // namespace engine
