#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace services {

using TuningValues = std::map<std::string, std::string, std::less<>>;

// One tuning file read: a JSON object whose values are strings.
struct TuningFile {
    bool missing = false;
    TuningValues values;
    // One line per fault, each naming the file (and the key); a faulty value is left out, a faulty
    // document gives no values at all.
    std::vector<std::string> errors;
};

// Whether a value that is not a string is a fault, or stands for its JSON text (so that a JSON document
// can be written in place rather than quoted inside a string).
enum class TuningValueForm { StringsOnly, StringsOrJsonText };

TuningFile ReadTuningFile(const std::filesystem::path& file,
                          TuningValueForm form = TuningValueForm::StringsOnly);

}  // namespace services
