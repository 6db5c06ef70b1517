/*
 * Reads typed values out of one JSON object for a component's builder, recording faults instead of
 * throwing them. The getters funnel into Read, which uses Lookup to find the key and JsonValue to
 * convert it. Only the first fault is kept, so a builder can read all its fields straight through
 * and leave the check of Fault to its caller. References are merely queued in the shared
 * m_references list, to be bound later.
 */
#include "platform/engine/TemplateFields.h"

namespace engine {

namespace {

constexpr std::string_view kReferenceKey = "ref";
constexpr std::string_view kComponentKey = "component";
constexpr std::string_view kReferenceShape =
    R"({"ref": "Path/To/Object"} or {"ref": "Path", "component": "Type"})";

// Strict on purpose of shape: "ref" must be a string, "component" may be present only as a string,
// and any other key disqualifies the object, so {"ref": "Hole", "x": 1} is refused. The presence
// test comes first because indexing a const JSON object with an absent key is undefined.
bool IsReference(const nlohmann::json& value) {
    if (!value.is_object() || !value.contains(kReferenceKey) || !value[kReferenceKey].is_string()) {
        return false;
    }
    for (const auto& [key, part] : value.items()) {
        if (key != kReferenceKey && !(key == kComponentKey && part.is_string())) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Holds references to the entry, the resources and the list, so all three must outlive this
// object.
TemplateFields::TemplateFields(const nlohmann::json& entry, std::string pointer, Resources& resources,
                               std::vector<TemplateReference>& references)
    : m_entry(entry), m_pointer(std::move(pointer)), m_resources(resources), m_references(references) {}

bool TemplateFields::Has(std::string_view key) const {
    return m_entry.contains(key);
}

// Null means the key is absent; a key holding JSON null gives a non-null pointer, which callers
// must test with is_null. The pointer leads into m_entry and is not owned.
const nlohmann::json* TemplateFields::Lookup(std::string_view key, bool required) {
    const auto found = m_entry.find(key);
    if (found == m_entry.end()) {
        if (required) {
            Fail(key, "missing required field");
        }
        return nullptr;
    }
    return &*found;
}

std::string TemplateFields::FieldPointer(std::string_view key) const {
    return ChildPointer(m_pointer, key);
}

void TemplateFields::Fail(std::string_view key, std::string message) {
    FailAt(FieldPointer(key), std::move(message));
}

// Later faults are dropped, as they may only be consequences of the first.
void TemplateFields::FailAt(std::string pointer, std::string message) {
    if (!m_fault) {
        m_fault = JsonFault{std::move(pointer), std::move(message)};
    }
}

// An empty `fallback` is what marks the field as required. A value of the wrong type is a fault
// even for an optional field. After a fault the caller gets the fallback, or V{} for a required
// field, so the result is only meaningful if Fault is empty. An earlier fault does not stop a
// later read from returning its value.
template <class V>
V TemplateFields::Read(std::string_view key, std::optional<V> fallback) {
    const nlohmann::json* value = Lookup(key, !fallback.has_value());
    if (value != nullptr) {
        if (std::optional<V> read = JsonValue<V>::Read(*value)) {
            return std::move(*read);
        }
        Fail(key, ExpectedText<V>(*value));
    }
    return fallback ? std::move(*fallback) : V{};
}

int TemplateFields::Int(std::string_view key) {
    return Read<int>(key, std::nullopt);
}
int TemplateFields::Int(std::string_view key, int fallback) {
    return Read<int>(key, fallback);
}
float TemplateFields::Float(std::string_view key) {
    return Read<float>(key, std::nullopt);
}
float TemplateFields::Float(std::string_view key, float fallback) {
    return Read<float>(key, fallback);
}
bool TemplateFields::Bool(std::string_view key) {
    return Read<bool>(key, std::nullopt);
}
bool TemplateFields::Bool(std::string_view key, bool fallback) {
    return Read<bool>(key, fallback);
}
std::string TemplateFields::String(std::string_view key) {
    return Read<std::string>(key, std::nullopt);
}
std::string TemplateFields::String(std::string_view key, std::string fallback) {
    return Read<std::string>(key, std::move(fallback));
}
engine::Vector2 TemplateFields::Vector2(std::string_view key) {
    return Read<engine::Vector2>(key, std::nullopt);
}
engine::Vector2 TemplateFields::Vector2(std::string_view key, engine::Vector2 fallback) {
    return Read<engine::Vector2>(key, fallback);
}
engine::Vector3 TemplateFields::Vector3(std::string_view key) {
    return Read<engine::Vector3>(key, std::nullopt);
}
engine::Vector3 TemplateFields::Vector3(std::string_view key, engine::Vector3 fallback) {
    return Read<engine::Vector3>(key, fallback);
}
engine::Color TemplateFields::Color(std::string_view key) {
    return Read<engine::Color>(key, std::nullopt);
}
engine::Color TemplateFields::Color(std::string_view key, engine::Color fallback) {
    return Read<engine::Color>(key, fallback);
}
std::vector<std::string> TemplateFields::StringList(std::string_view key) {
    return Read<std::vector<std::string>>(key, std::nullopt);
}
std::vector<std::string> TemplateFields::StringList(std::string_view key, std::vector<std::string> fallback) {
    return Read<std::vector<std::string>>(key, std::move(fallback));
}
nlohmann::json TemplateFields::Json(std::string_view key) {
    return Read<nlohmann::json>(key, std::nullopt);
}
nlohmann::json TemplateFields::Json(std::string_view key, nlohmann::json fallback) {
    return Read<nlohmann::json>(key, std::move(fallback));
}

// Gives each element its own reader, whose pointer extends this one's: element 1 of "bursts" under
// "/components/0" is "/components/0/bursts/1". The key is required here; List tests for its
// presence first to make it optional.
void TemplateFields::ForEachElement(std::string_view key,
                                    const std::function<void(TemplateFields& element)>& visit) {
    const nlohmann::json* list = Lookup(key, true);
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        Fail(key, ExpectedText("a list of objects", *list));
        return;
    }
    // Stops at the first fault, and visits nothing if an earlier field already failed.
    for (size_t i = 0; i < list->size() && !m_fault; ++i) {
        const nlohmann::json& element = (*list)[i];
        std::string pointer = ChildPointer(FieldPointer(key), std::to_string(i));
        if (!element.is_object()) {
            FailAt(std::move(pointer), ExpectedText("an object", element));
            return;
        }
        TemplateFields fields(element, std::move(pointer), m_resources, m_references);
        visit(fields);
        // Plain assignment loses nothing, because the loop condition guarantees that m_fault was
        // empty before the visit.
        m_fault = fields.m_fault;
    }
}

// A key holding null queues nothing, so the target handle keeps the value it had; an absent key is
// a fault.
void TemplateFields::AddReference(std::string_view key, std::function<bool(SceneObject&, Component*)> bind) {
    const nlohmann::json* value = Lookup(key, true);
    if (value == nullptr || value->is_null()) {
        return;
    }
    if (!IsReference(*value)) {
        Fail(key, ExpectedText(kReferenceShape, *value));
        return;
    }
    // The field's pointer is stored because an unknown target is only discovered after this reader
    // is gone. An absent "component" becomes an empty string, which means that none was named.
    m_references.push_back({FieldPointer(key), (*value)[kReferenceKey].get<std::string>(),
                            value->value(std::string(kComponentKey), std::string()), std::move(bind)});
}

}  // namespace engine
