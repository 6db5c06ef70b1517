#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// One spelling of an enum value in a template, e.g. {"Cube", PrimitiveMesh::Cube}.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// A link from a component field to an object of the same template, bound once the whole copy exists.
struct TemplateReference {
    std::string pointer;    // the field, for error messages
    std::string path;       // relative to the template root
    std::string component;  // a component type name on the target, or empty
    // Binds the field; false when the target has nothing of the type the field holds.
    std::function<bool(SceneObject& target, Component* named)> bind;
};

// The fields of one component entry of a template, as its builder reads them. A getter called with a
// fallback treats the field as optional; without one the field is required. References and assets
// have no fallback: the key must be there, and null stands for "none". The first fault is kept
// (with the field's JSON pointer) and later reads return their fallback.
class TemplateFields {
public:
    TemplateFields(const nlohmann::json& entry, std::string pointer, Resources& resources,
                   std::vector<TemplateReference>& references);

    bool Has(std::string_view key) const;

    int Int(std::string_view key);
    int Int(std::string_view key, int fallback);
    float Float(std::string_view key);
    float Float(std::string_view key, float fallback);
    bool Bool(std::string_view key);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key);
    std::string String(std::string_view key, std::string fallback);
    engine::Vector2 Vector2(std::string_view key);
    engine::Vector2 Vector2(std::string_view key, engine::Vector2 fallback);
    engine::Vector3 Vector3(std::string_view key);
    engine::Vector3 Vector3(std::string_view key, engine::Vector3 fallback);
    engine::Color Color(std::string_view key);
    engine::Color Color(std::string_view key, engine::Color fallback);
    std::vector<std::string> StringList(std::string_view key);
    std::vector<std::string> StringList(std::string_view key, std::vector<std::string> fallback);
    nlohmann::json Json(std::string_view key);
    nlohmann::json Json(std::string_view key, nlohmann::json fallback);

    // An enum value by its name, e.g. "mesh": "Cube"; a name not in `names` is a fault that lists them.
    template <class E, size_t N>
    E Enum(std::string_view key, const std::array<EnumName<E>, N>& names, E fallback);

    // A list of objects, each read by `read(TemplateFields& element)` from its own fields, so that a
    // fault points into the element ("/bursts/1/count"). Items are values: no Ref inside an element,
    // since the item it would bind moves.
    template <class Item, class ReadItem>
    std::vector<Item> List(std::string_view key, std::vector<Item> fallback, ReadItem read);

    // Binds `target` to the referenced object (Handle<SceneObject>) or to a component on it: the one
    // named by "component", else the first of type T. Bound after the whole copy is built.
    template <class T>
    void Ref(std::string_view key, Handle<T>& target);

    // Loads the resource whose path the field holds, e.g. "material": "Materials/Red".
    template <class T>
    std::shared_ptr<const T> Asset(std::string_view key);

    const std::optional<JsonFault>& Fault() const { return m_fault; }

private:
    template <class V>
    V Read(std::string_view key, std::optional<V> fallback);
    const nlohmann::json* Lookup(std::string_view key, bool required);
    std::string FieldPointer(std::string_view key) const;
    void Fail(std::string_view key, std::string message);
    void FailAt(std::string pointer, std::string message);
    void ForEachElement(std::string_view key, const std::function<void(TemplateFields& element)>& visit);
    void AddReference(std::string_view key, std::function<bool(SceneObject&, Component*)> bind);

    const nlohmann::json& m_entry;
    std::string m_pointer;
    Resources& m_resources;
    std::vector<TemplateReference>& m_references;
    std::optional<JsonFault> m_fault;
};

template <class T>
void TemplateFields::Ref(std::string_view key, Handle<T>& target) {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "references bind scene objects or components");
    AddReference(key, [&target](SceneObject& object, Component* named) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            target = &object;
        } else {
            target = named != nullptr ? dynamic_cast<T*>(named) : object.GetComponent<T>();
        }
        return target.IsLive();
    });
}

template <class E, size_t N>
E TemplateFields::Enum(std::string_view key, const std::array<EnumName<E>, N>& names, E fallback) {
    const nlohmann::json* value = Lookup(key, false);
    if (value == nullptr) {
        return fallback;
    }
    std::string choices;
    for (const EnumName<E>& entry : names) {
        if (value->is_string() && entry.name == value->template get<std::string>()) {
            return entry.value;
        }
        choices += (choices.empty() ? "one of " : ", ") + std::string(entry.name);
    }
    Fail(key, ExpectedText(choices, *value));
    return fallback;
}

template <class Item, class ReadItem>
std::vector<Item> TemplateFields::List(std::string_view key, std::vector<Item> fallback, ReadItem read) {
    if (!Has(key)) {
        return fallback;
    }
    std::vector<Item> items;
    ForEachElement(key, [&items, &read](TemplateFields& element) { items.push_back(read(element)); });
    return items;
}

template <class T>
std::shared_ptr<const T> TemplateFields::Asset(std::string_view key) {
    const nlohmann::json* value = Lookup(key, true);
    if (value == nullptr || value->is_null()) {
        return nullptr;
    }
    if (!value->is_string()) {
        Fail(key, ExpectedText("a resource path", *value));
        return nullptr;
    }
    LoadResult<T> loaded = m_resources.TryLoad<T>(value->get<std::string>());
    if (!loaded) {
        Fail(key, loaded.error);
    }
    return loaded.asset;
}

}  // namespace engine
