/*
 * Turns template text into a read-only tree of nodes and starts the copying of that tree into a
 * scene. Parse reads the JSON, then ParseNode fills one node and hands its lists to
 * ParseComponents and ParseChildren, which calls ParseNode again for each child. A fault carries
 * the JSON pointer of its place and climbs unchanged to Parse, which formats it with the file
 * name. Component types and fields are not interpreted here; Instantiate leaves that to a
 * TemplateBuilder.
 */
#include "platform/engine/Template.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>

#include "platform/engine/JsonValues.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateBuilder.h"

namespace engine {

namespace {

// The message in ParseNode spells this limit out as "0 to 31", so the two must change together.
constexpr int kMaxLayer = 31;
// ParseNode rejects keys outside this list before it reads any field, so a newly supported key
// must be added here too.
constexpr std::array<std::string_view, 9> kNodeKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
constexpr std::string_view kTypeKey = "type";

std::string IndexPointer(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

// The faults are all computed before the call, so a fault in one field does not stop the others
// from being read; the earliest in list order is the one reported.
std::optional<JsonFault> FirstFault(std::initializer_list<std::optional<JsonFault>> faults) {
    for (const auto& fault : faults) {
        if (fault) {
            return fault;
        }
    }
    return std::nullopt;
}

std::optional<JsonFault> ParseComponents(const nlohmann::json& list, const std::string& pointer,
                                         std::vector<TemplateComponent>& out) {
    if (!list.is_array()) {
        return JsonFault{pointer, ExpectedText("a list of components", list)};
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const std::string entryPointer = IndexPointer(pointer, i);
        if (!entry.is_object()) {
            return JsonFault{entryPointer, ExpectedText(R"(a component such as {"type": "Name"})", entry)};
        }
        // Checked separately because an absent key is no fault for ReadOptionalKey, and the type
        // would silently stay empty.
        if (!entry.contains(kTypeKey)) {
            return JsonFault{entryPointer, "missing required field 'type'"};
        }
        TemplateComponent component{{}, entry, entryPointer};
        if (auto fault = ReadOptionalKey(entry, kTypeKey, entryPointer, component.type)) {
            return fault;
        }
        out.push_back(std::move(component));
    }
    return std::nullopt;
}

// Declared ahead because ParseChildren and ParseNode call each other.
std::optional<JsonFault> ParseNode(const nlohmann::json& object, const std::string& pointer,
                                   TemplateNode& node, int& objects);

std::optional<JsonFault> ParseChildren(const nlohmann::json& list, const std::string& pointer,
                                       std::vector<TemplateNode>& out, int& objects) {
    if (!list.is_array()) {
        return JsonFault{pointer, ExpectedText("a list of objects", list)};
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string childPointer = IndexPointer(pointer, i);
        // The name rule sits here and not in ParseNode because the root may omit its name. An
        // entry that is no object passes this test so that ParseNode can report the wrong type
        // instead.
        if (list[i].is_object() && !list[i].contains("name")) {
            return JsonFault{childPointer, "missing required field 'name'"};
        }
        // The reference stays valid during the recursion, which appends to the child's own list
        // and not to `out`.
        TemplateNode& child = out.emplace_back();
        if (auto fault = ParseNode(list[i], childPointer, child, objects)) {
            return fault;
        }
    }
    return std::nullopt;
}

std::optional<JsonFault> ParseNode(const nlohmann::json& object, const std::string& pointer,
                                   TemplateNode& node, int& objects) {
    if (!object.is_object()) {
        return JsonFault{pointer, ExpectedText("an object", object)};
    }
    // One counter is shared by the whole recursion, so the limit covers the tree and not a single
    // list: object 2000 passes, object 2001 fails. Counting before descending also bounds the
    // depth of the recursion.
    if (++objects > Template::kMaxObjects) {
        return JsonFault{pointer,
                         "more than " + std::to_string(Template::kMaxObjects) + " objects in one template"};
    }
    if (auto unknown = FindUnknownKey(object, kNodeKeys)) {
        return JsonFault{ChildPointer(pointer, *unknown), "unknown key '" + *unknown + "'"};
    }
    if (auto fault = FirstFault({ReadOptionalKey(object, "name", pointer, node.name),
                                 ReadOptionalKey(object, "tag", pointer, node.tag),
                                 ReadOptionalKey(object, "layer", pointer, node.layer),
                                 ReadOptionalKey(object, "active", pointer, node.active),
                                 ReadOptionalKey(object, "position", pointer, node.position),
                                 ReadOptionalKey(object, "rotation", pointer, node.rotation),
                                 ReadOptionalKey(object, "scale", pointer, node.scale)})) {
        return fault;
    }
    if (node.layer < 0 || node.layer > kMaxLayer) {
        return JsonFault{ChildPointer(pointer, "layer"),
                         "layer " + std::to_string(node.layer) + " is outside 0 to 31"};
    }
    if (object.contains("components")) {
        if (auto componentFault =
                ParseComponents(object["components"], ChildPointer(pointer, "components"), node.components)) {
            return componentFault;
        }
    }
    if (object.contains("children")) {
        return ParseChildren(object["children"], ChildPointer(pointer, "children"), node.children, objects);
    }
    return std::nullopt;
}

}  // namespace

LoadResult<Template> Template::Parse(std::string_view text, std::string file) {
    nlohmann::json document;
    if (auto error = ParseJson(text, document)) {
        return LoadResult<Template>::Fail(FormatFault(file, {"", *error}));
    }
    TemplateNode root;
    // Set before ParseNode so that a "name" key in the file replaces it; "Levels/Hole1.json" gives
    // "Hole1".
    root.name = std::filesystem::path(file).stem().string();
    int objects = 0;  // parsed so far, the root included
    if (auto fault = ParseNode(document, "", root, objects)) {
        return LoadResult<Template>::Fail(FormatFault(file, *fault));
    }
    // `file` is moved only now because the failure paths above still need it. The constructor is
    // private, which rules out std::make_shared.
    return {std::shared_ptr<const Template>(new Template(std::move(file), std::move(root))), {}};
}

InstantiateResult Template::Instantiate(Scene& scene, const ComponentRegistry& components,
                                        Resources& resources, const Placement& placement) const {
    // A new builder for each copy keeps its record of built objects and pending references from
    // mixing with another copy's.
    InstantiateResult result = TemplateBuilder(*this, scene, components, resources).Build(placement);
    if (!result) {
        Log::Error(result.error);
    }
    return result;
}

}  // namespace engine
