#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace content {

// The resource folder the content is written into. Files are written whole; a file that cannot be
// written is recorded with the reason and the rest carry on.
class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    // `path` is a resource path with its extension, e.g. "Stage/Stage_1.json".
    void Write(std::string_view path, std::string_view bytes);
    void WriteJson(std::string_view path, const nlohmann::ordered_json& document);
    // Records a file that could not be made.
    void Fail(std::string error) { m_errors.push_back(std::move(error)); }

    int Written() const { return m_written; }
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    std::filesystem::path m_root;
    int m_written = 0;
    std::vector<std::string> m_errors;
};

// A template's text: the root's own fields on the first line, then one child per line, so that a change
// to one object shows as a change to one line.
std::string TemplateText(const nlohmann::ordered_json& root);

// Numbers as authored: to the millimetre, so that the files read cleanly and come out the same everywhere.
double Authored(float value);
nlohmann::ordered_json Authored(engine::Vector3 value);
nlohmann::ordered_json Authored(engine::Color value);

}  // namespace content
