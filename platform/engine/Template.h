#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/LoadResult.h"
#include "platform/engine/Math.h"

namespace engine {

class ComponentRegistry;
class Resources;
class Scene;
class SceneObject;
class Transform;

struct TemplateComponent {
    std::string type;
    nlohmann::json fields;  // the whole entry; builders read their fields from it by key
    std::string pointer;    // JSON pointer of the entry in its file
};

// One object of a template as written in its file, already checked for shape.
struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{};
    Vector3 rotation{};  // Euler angles in degrees
    Vector3 scale = Vector3::One();
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

// Where a copy of a template goes and how its root is posed.
struct Placement {
    enum class Pose { AsAuthored, Local, World };

    Transform* parent = nullptr;  // null: at the root of the scene
    Pose pose = Pose::AsAuthored;
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale = Vector3::One();

    // The root keeps the position, rotation and scale written in the template, read relative to `parent`.
    static Placement AsAuthored(Transform* parent = nullptr) { return {parent}; }
    static Placement Local(Transform* parent, Vector3 position, Quaternion rotation = {},
                           Vector3 scale = Vector3::One()) {
        return {parent, Pose::Local, position, rotation, scale};
    }
    // A pose in world space; the scale stays the template's.
    static Placement World(Transform* parent, Vector3 position, Quaternion rotation = {}) {
        return {parent, Pose::World, position, rotation};
    }
};

struct InstantiateResult {
    SceneObject* object = nullptr;  // the root of the new copy
    std::string error;

    explicit operator bool() const { return object != nullptr; }
};

// An object template: a tree of objects with their components and fields, parsed once and copied
// into the scene as often as needed.
//
// File format: {"name", "tag", "layer", "active", "position": [x, y, z], "rotation": [Euler degrees],
// "scale", "components": [{"type": "Name", ...fields}], "children": [...]}. Children need a name;
// the root's name defaults to the file's name. Component fields may refer to objects of the same
// template: {"ref": "Hole/Circle2"} or {"ref": "Hole", "component": "Stage"}, the path relative to the
// root ("" or "." is the root itself).
class Template {
public:
    // Far above the largest level (about 120 objects), so that only a broken or hostile file reaches
    // it; without it one file could ask for enough objects to exhaust memory.
    static constexpr int kMaxObjects = 2000;

    // `file` names the source in error messages.
    static LoadResult<Template> Parse(std::string_view text, std::string file);

    const std::string& File() const { return m_file; }
    const TemplateNode& Root() const { return m_root; }

    // Builds a fresh copy with every component made by `components`, references bound, and only then
    // wakes it (created, then enabled, in tree order). On any fault nothing of the copy wakes, what was
    // built is destroyed, and the fault (file, JSON pointer, reason) is logged and returned.
    InstantiateResult Instantiate(Scene& scene, const ComponentRegistry& components, Resources& resources,
                                  const Placement& placement = {}) const;

private:
    Template(std::string file, TemplateNode root) : m_file(std::move(file)), m_root(std::move(root)) {}

    std::string m_file;
    TemplateNode m_root;
};

}  // namespace engine
