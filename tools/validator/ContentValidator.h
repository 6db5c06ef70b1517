#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace validator {

// One fault in the game content: the file (relative to the resource folder; none for the hole's reach,
// which the stage layout sets), the object within it (its path in the template, or the row of a table)
// and what is wrong.
struct ContentError {
    std::string file;
    std::string object;
    std::string message;

    // "Stage/Stage_3.json: Stage_3/Cube_12: <message>"
    std::string Text() const;
};

struct ContentReport {
    std::vector<ContentError> errors;
    int levels = 0;  // templates checked
    int themes = 0;
    int skins = 0;  // table rows

    bool Clean() const { return errors.empty(); }
};

// Makes every component type of the game available to templates; the program that assembles the game
// knows them all.
using RegisterComponents = std::function<void(engine::ComponentRegistry&)>;

// Loads every level and theme template and the skin table from `resources` in a headless engine with
// the component types `registerComponents` makes known, copies each template into the scene and checks
// it against the rules the game relies on, and that each level and the hole's reach lie in the camera's
// view on every device profile. Needs to be the only engine alive while it runs.
ContentReport ValidateContent(const std::filesystem::path& resources,
                              const RegisterComponents& registerComponents);

// `kalogame validate-content`: the report on `out` when clean (exit 0), the errors on `errors` otherwise
// (exit 1).
int RunValidateContent(const std::filesystem::path& resources, const RegisterComponents& registerComponents,
                       std::ostream& out, std::ostream& errors);

}  // namespace validator
