/*
 * Decides when two bound listeners count as the same one, which the event bus relies on to skip
 * duplicates and to remove an object's entries.
 */
#include "core/EventListener.h"

#include "platform/engine/Component.h"

namespace KaloGame {

ListenerTarget::ListenerTarget(engine::Component& component)
    : m_component(&component), m_type(&typeid(component)) {}

ListenerTarget::ListenerTarget(std::shared_ptr<const void> object, const std::type_info& type)
    : m_object(std::move(object)), m_type(&type) {}

bool ListenerTarget::IsSame(const ListenerTarget& other) const {
    // Ownership is compared, not the pointer value, so one object held through a base and a
    // derived pointer still matches. A component leaves its shared pointer empty and so does not
    // match an object.
    if (m_object != nullptr || other.m_object != nullptr) {
        return !m_object.owner_before(other.m_object) && !other.m_object.owner_before(m_object);
    }
    return m_component == other.m_component;
}

bool ListenerTarget::IsGone() const {
    return m_object == nullptr && !m_component.IsLive();
}

bool EventListener::IsEqual(const EventListener& l, int paramNum) const {
    if (!obj.IsSame(l.obj) || type != l.type) {
        return false;
    }
    switch (paramNum) {
        case 0:
            return funcDelegate == l.funcDelegate;
        case 1:
            return funcOneParamDelegate == l.funcOneParamDelegate;
        default:
            return false;
    }
}

}  // namespace KaloGame
