#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "core/EventDelegate.h"
#include "platform/engine/Handle.h"

namespace engine {
class Component;
}  // namespace engine

namespace KaloGame {

// The object a listener is bound on: a component, by handle, so that its destruction shows; or a
// plain object, shared, which the listener keeps alive until it is released.
class ListenerTarget {
public:
    explicit ListenerTarget(engine::Component& component);
    explicit ListenerTarget(std::shared_ptr<const void> object, const std::type_info& type);

    bool IsSame(const ListenerTarget& other) const;
    // A component that has been destroyed (its object with it), or no object at all.
    bool IsGone() const;
    const std::type_info& Type() const { return *m_type; }

private:
    engine::Handle<engine::Component> m_component;
    std::shared_ptr<const void> m_object;
    const std::type_info* m_type;
};

// One tagged method bound on one object under one event name; exactly one of the two delegates is set.
class EventListener {
public:
    ListenerTarget obj;
    std::string type;
    EventDelegate funcDelegate;
    EventOneParamDelegate funcOneParamDelegate;

    // Same object, same name, and the same bound method of the kind `paramNum` picks (0: no parameter,
    // 1: one); false for any other `paramNum`.
    bool IsEqual(const EventListener& l, int paramNum) const;
};

}  // namespace KaloGame
