#include "platform/services/QuotedText.h"

#include <nlohmann/json.hpp>

namespace services {

std::string QuotedText(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace services
