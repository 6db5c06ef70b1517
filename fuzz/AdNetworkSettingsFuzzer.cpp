// libFuzzer target: the ad-network settings reader on any bytes, as it reads an ad-networks.json.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/JsonValues.h"
#include "platform/engine/LoggedValue.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json document;
    if (const std::optional<std::string> error = engine::ParseJson(text, document)) {
        // The parser's message quotes the bytes it stopped at.
        if (engine::EscapedText(*error) != *error) {
            __builtin_trap();
        }
        return 0;
    }
    services::AdNetworkSettings settings;
    for (const engine::JsonFault& fault : services::ApplyAdNetworkSettings(document, settings)) {
        // Every fault reaches the log as it is: nothing in it may still need escaping.
        const std::string message = engine::FormatFault("ad-networks.json", fault);
        if (engine::EscapedText(message) != message) {
            std::fprintf(stderr, "raw control in: %s\n", engine::EscapedText(message).c_str());
            __builtin_trap();
        }
    }
    return 0;
}
