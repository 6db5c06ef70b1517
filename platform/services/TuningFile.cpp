/*
 * Reads a JSON object into string values and turns what goes wrong into error lines. An absent
 * file sets only the missing flag; an unreadable, unparsable or non-object one gives a single
 * error and no values. Past that point entries are judged one by one.
 */
#include "platform/services/TuningFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/JsonValues.h"
#include "platform/services/QuotedText.h"

namespace services {

namespace {
// Keys are named quoted in the message rather than in a JSON pointer, which would carry them raw.
std::string Fault(const std::filesystem::path& file, std::string message) {
    return engine::FormatFault(file.string(), engine::JsonFault{"", std::move(message)});
}
}  // namespace

TuningFile ReadTuningFile(const std::filesystem::path& file, TuningValueForm form) {
    TuningFile result;
    std::error_code error;
    // With an error code, a failed lookup gives false instead of an exception, so such a file
    // counts as missing too.
    if (!std::filesystem::exists(file, error)) {
        result.missing = true;
        return result;
    }
    std::ifstream stream(file, std::ios::binary);
    // A directory can open as a stream on some platforms, so the file type is tested as well.
    if (!std::filesystem::is_regular_file(file, error) || !stream) {
        result.errors.push_back(Fault(file, "cannot be read"));
        return result;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    nlohmann::json document;
    if (const std::optional<std::string> parseError = engine::ParseJson(text.str(), document)) {
        result.errors.push_back(Fault(file, *parseError));
        return result;
    }
    if (!document.is_object()) {
        result.errors.push_back(
            Fault(file, std::string("expected an object of strings, got ") + document.type_name()));
        return result;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            result.values[key] = value.get<std::string>();
        } else if (form == TuningValueForm::StringsOrJsonText && !value.is_null()) {
            result.values[key] = value.dump();
        } else {
            result.errors.push_back(Fault(file, "key " + QuotedText(key) + " expected a string, got " +
                                                    value.type_name() + "; ignored"));
        }
    }
    return result;
}

}  // namespace services
