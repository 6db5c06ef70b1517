/*
 * Writes generated files below a root folder and turns values into text that stays stable between
 * runs. WriteJson goes through Write, which counts successes and collects failures instead of
 * throwing on file errors.
 */
#include "tools/content/ContentFolder.h"

#include <cmath>
#include <fstream>
#include <system_error>

namespace content {

namespace {

constexpr double kAuthoredSteps = 1000.0;

}  // namespace

void ContentFolder::Write(std::string_view path, std::string_view bytes) {
    const std::filesystem::path file = m_root / std::filesystem::path(path);
    std::error_code error;
    // A folder that already exists is not an error, so repeated runs pass here.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        m_errors.push_back("cannot create the folder " + file.parent_path().string() + ": " +
                           error.message());
        return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the one check below covers a failed open, write or flush.
    out.close();
    if (!out) {
        m_errors.push_back("cannot write " + file.string());
        return;
    }
    ++m_written;
}

void ContentFolder::WriteJson(std::string_view path, const nlohmann::ordered_json& document) {
    Write(path, document.dump(2) + "\n");
}

std::string TemplateText(const nlohmann::ordered_json& root) {
    nlohmann::ordered_json own = root;
    // The children key is dropped from the copy, so a root with an empty list is written without
    // it.
    own.erase("children");
    std::string text = own.dump();
    const auto children = root.find("children");
    if (children == root.end() || children->empty()) {
        return text + "\n";
    }
    text.pop_back();  // the closing brace, written after the children
    // With {"name":"A"} the text is now {"name":"A" and needs a comma; an empty root has left just
    // the brace, where a comma would be invalid.
    text += own.empty() ? "\"children\": [\n" : ",\"children\": [\n";
    for (size_t i = 0; i < children->size(); ++i) {
        text += (*children)[i].dump() + (i + 1 < children->size() ? ",\n" : "\n");
    }
    return text + "]}\n";
}

double Authored(float value) {
    // Working in double matters: 0.35f widened directly would print as 0.3499999940395355, while
    // rounding gives 0.35.
    const double rounded = std::round(static_cast<double>(value) * kAuthoredSteps) / kAuthoredSteps;
    return rounded == 0.0 ? 0.0 : rounded;  // never "-0.0"
}

nlohmann::ordered_json Authored(engine::Vector3 value) {
    return {Authored(value.x), Authored(value.y), Authored(value.z)};
}

nlohmann::ordered_json Authored(engine::Color value) {
    return {Authored(value.r), Authored(value.g), Authored(value.b), Authored(value.a)};
}

}  // namespace content
