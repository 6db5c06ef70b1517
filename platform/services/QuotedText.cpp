#include "platform/services/QuotedText.h"

#include <nlohmann/json.hpp>

#include "platform/engine/LoggedValue.h"

namespace services {

std::string QuotedText(std::string_view text) {
    // JSON's escaping covers the quotes, backslashes, C0 controls and broken UTF-8; the log's own
    // escaping adds DEL and C1 and keeps a long text from flooding the line.
    const std::string json =
        nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "\"" + engine::LoggedValue(std::string_view(json).substr(1, json.size() - 2)) + "\"";
}

}  // namespace services
