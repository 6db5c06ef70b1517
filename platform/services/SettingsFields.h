#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/JsonValues.h"
#include "platform/engine/Log.h"
#include "platform/services/QuotedText.h"

namespace services {

// Reads one field of a stand-in's settings object when present; a value of the wrong shape is reported
// naming the file and the field, and the default kept.
template <class V>
void ReadSetting(const nlohmann::json& object, std::string_view file, std::string_view key, V& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    if (const std::optional<V> value = engine::JsonValue<V>::Read(*found)) {
        out = *value;
    } else {
        engine::Log::Error(engine::FormatFault(
            file,
            {"/" + engine::PointerToken(key), "expected " + std::string(engine::JsonValue<V>::kExpected)}));
    }
}

// The same for a field whose value is the name of one of `choices`.
template <class E>
void ReadNamedSetting(const nlohmann::json& object, std::string_view file, std::string_view key,
                      std::span<const std::pair<std::string_view, std::type_identity_t<E>>> choices, E& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    std::string names;
    for (const auto& [name, value] : choices) {
        if (found->is_string() && found->template get<std::string>() == name) {
            out = value;
            return;
        }
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    engine::Log::Error(engine::FormatFault(
        file, {"/" + engine::PointerToken(key), "expected one of " + names + ", got " + found->dump()}));
}

}  // namespace services
