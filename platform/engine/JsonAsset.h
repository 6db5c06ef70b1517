#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A JSON resource, parsed once when it is loaded.
struct JsonAsset {
    std::string path;
    nlohmann::json json;
};

}  // namespace engine
