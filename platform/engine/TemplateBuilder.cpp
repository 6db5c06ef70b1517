/*
 * Creates scene objects from a parsed template in passes: type check, tree creation, placement of
 * the root, reference binding. CreateTree records in m_built which object each node became, while
 * component building may queue links in m_references; ResolveReferences joins the two once the
 * tree is complete. The first fault lands in m_fault, which stops further component building and
 * skips the binding. None of this state is reset, so a builder serves a single Build call.
 */
#include "platform/engine/TemplateBuilder.h"

#include <exception>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

std::string DescribePath(std::string_view path) {
    return path.empty() || path == "." ? std::string("the template root") : "'" + std::string(path) + "'";
}

// Runs after CreateTree has applied the template's own pose, so whatever a case leaves unset keeps
// the authored value. The world setters convert through the parent, which therefore has to be
// attached already.
void Place(Transform& root, const Placement& placement) {
    switch (placement.pose) {
        case Placement::Pose::AsAuthored:
            break;
        case Placement::Pose::Local:
            root.SetLocalPosition(placement.position);
            root.SetLocalRotation(placement.rotation);
            root.SetLocalScale(placement.scale);
            break;
        case Placement::Pose::World:
            root.SetPosition(placement.position);
            root.SetRotation(placement.rotation);
            break;
    }
}

}  // namespace

TemplateBuilder::TemplateBuilder(const Template& source, Scene& scene, const ComponentRegistry& components,
                                 Resources& resources)
    : m_source(source), m_scene(scene), m_components(components), m_resources(resources) {}

InstantiateResult TemplateBuilder::Build(const Placement& placement) {
    // Unknown types are found before anything is created.
    if (auto fault = CheckTypes(m_source.Root())) {
        return {nullptr, FormatFault(m_source.File(), *fault)};
    }
    // Declared before the first object is created and held until Build returns, so placement,
    // binding and any cleanup happen while the batch is open.
    Scene::BuildBatch batch(m_scene);
    SceneObject& root = CreateTree(m_source.Root(), placement.parent);
    Place(root.GetTransform(), placement);
    // After a build fault some components are absent, so binding could report a misleading second
    // fault over the real one.
    if (!m_fault) {
        m_fault = ResolveReferences();
    }
    if (m_fault) {
        // Marked for destruction while the batch is still open, so none of the copy ever wakes.
        m_scene.Destroy(root);
        return {nullptr, FormatFault(m_source.File(), *m_fault)};
    }
    return {&root, {}};
}

// Goes depth first, a node's own components before its children, so the fault reported is the
// first in tree order.
std::optional<JsonFault> TemplateBuilder::CheckTypes(const TemplateNode& node) const {
    for (const TemplateComponent& entry : node.components) {
        if (!m_components.Contains(entry.type)) {
            return JsonFault{ChildPointer(entry.pointer, "type"),
                             "unknown component type '" + entry.type + "'"};
        }
    }
    for (const TemplateNode& child : node.children) {
        if (auto fault = CheckTypes(child)) {
            return fault;
        }
    }
    return std::nullopt;
}

// Returns a valid object even after a component fault: the remaining objects are still created,
// only without components, and Build then destroys them through the root.
SceneObject& TemplateBuilder::CreateTree(const TemplateNode& node, Transform* parent) {
    SceneObject& object = m_scene.CreateObject(node.name, parent);
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalEulerAngles(node.rotation);
    transform.SetLocalScale(node.scale);

    // The recorded type names are views into the template's strings, so the template must outlive
    // the builder.
    BuiltObject built{&object, {}};
    for (const TemplateComponent& entry : node.components) {
        if (m_fault) {
            break;
        }
        if (Component* component = AddComponent(entry, object)) {
            built.components.emplace_back(entry.type, component);
        }
    }
    // Keyed by the node's address, which FindNode later returns for the same node; the template
    // tree must therefore not be copied or moved during a build.
    m_built.emplace(&node, std::move(built));
    for (const TemplateNode& child : node.children) {
        CreateTree(child, &transform);
    }
    if (!node.active) {
        object.SetActive(false);
    }
    return object;
}

// Brings both kinds of failure into m_fault: an exception from the component's builder, and a
// field fault that `fields` merely recorded. An exception takes precedence. The result is null
// after an exception, but may be non-null beside a field fault.
Component* TemplateBuilder::AddComponent(const TemplateComponent& entry, SceneObject& object) {
    TemplateFields fields(entry.fields, entry.pointer, m_resources, m_references);
    Component* component = nullptr;
    try {
        component = m_components.Build(entry.type, object, fields);
    } catch (const std::exception& error) {
        m_fault = JsonFault{entry.pointer, "building '" + entry.type + "' failed: " + error.what()};
    } catch (...) {
        m_fault = JsonFault{entry.pointer, "building '" + entry.type + "' failed"};
    }
    if (!m_fault && fields.Fault()) {
        m_fault = fields.Fault();
    }
    return component;
}

// Waiting for the complete tree lets a component refer to an object that comes later in the file
// than itself.
std::optional<JsonFault> TemplateBuilder::ResolveReferences() const {
    for (const TemplateReference& reference : m_references) {
        const TemplateNode* node = FindNode(reference.path);
        if (node == nullptr) {
            return JsonFault{reference.pointer, "unknown reference target '" + reference.path + "'"};
        }
        // The lookup cannot miss, since CreateTree adds an entry for every node, with or without
        // components.
        const BuiltObject& target = m_built.at(node);
        Component* named = nullptr;
        if (!reference.component.empty()) {
            // Compares the type names written in the template, not C++ types; with two components
            // of the same name on one object, the first is taken.
            for (const auto& [type, component] : target.components) {
                if (type == reference.component) {
                    named = component;
                    break;
                }
            }
            if (named == nullptr) {
                return JsonFault{reference.pointer, DescribePath(reference.path) + " has no component '" +
                                                        reference.component + "'"};
            }
        }
        // With no component named, `named` is null and the binder picks a match on the object
        // itself.
        if (!reference.bind(*target.object, named)) {
            const std::string what = named != nullptr ? "component '" + reference.component + "' of " +
                                                            DescribePath(reference.path)
                                                      : DescribePath(reference.path);
            return JsonFault{reference.pointer, what + " does not hold the type this field needs"};
        }
    }
    return std::nullopt;
}

// Walks from the root one segment at a time: "Hole/Circle2" finds child "Hole", then its child
// "Circle2". The root's own name is not part of the path. Empty and "." segments stay on the
// current node, so "./Hole/" equals "Hole" and an empty path gives the root. Among siblings with
// equal names the first wins; an unmatched segment gives null.
const TemplateNode* TemplateBuilder::FindNode(std::string_view path) const {
    const TemplateNode* node = &m_source.Root();
    while (node != nullptr && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // Shortened before the skip below, since a "." segment would otherwise loop forever.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") {
            continue;
        }
        const TemplateNode* found = nullptr;
        for (const TemplateNode& child : node->children) {
            if (child.name == name) {
                found = &child;
                break;
            }
        }
        node = found;
    }
    return node;
}

}  // namespace engine
