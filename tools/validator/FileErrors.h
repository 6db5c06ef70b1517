#pragma once

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "tools/validator/ContentValidator.h"

namespace validator {

// The errors found in one content file, added to the report as they are found.
class FileErrors {
public:
    FileErrors(std::string file, std::vector<ContentError>& report)
        : m_file(std::move(file)), m_report(report) {}

    void Add(std::string object, std::string message) {
        m_report.push_back({m_file, std::move(object), std::move(message)});
    }
    const std::string& File() const { return m_file; }

private:
    std::string m_file;
    std::vector<ContentError>& m_report;
};

// The object's path from the root of its copy, the root's name first: "Stage_3/Bomb_1/Fire".
std::string ObjectPath(const engine::SceneObject& object);

// The object and all below it, parents first.
template <class Visit>
void ForEachObject(const engine::SceneObject& object, const Visit& visit) {
    visit(object);
    for (const auto& child : object.Children()) {
        ForEachObject(*child, visit);
    }
}

}  // namespace validator
