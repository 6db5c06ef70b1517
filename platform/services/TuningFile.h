#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

using TuningValues = std::map<std::string, std::string, std::less<>>;

// One tuning file read: a JSON object whose values are strings.
struct TuningFile {
    bool missing = false;
    TuningValues values;
    // One line per fault, each naming the file (and the key); a faulty value is left out, a faulty
    // document gives no values at all.
    std::vector<std::string> errors;
};

TuningFile ReadTuningFile(const std::filesystem::path& file);

}  // namespace engine
