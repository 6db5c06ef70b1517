#pragma once

#include <algorithm>
#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/EventListener.h"
#include "core/GEventMethodAttribute.h"
#include "core/IEvent.h"
#include "core/Singleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace KaloGame {

// Raised to the caller of Send when a listener list changes while that Send walks it.
class CollectionModifiedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The game's string-keyed event bus. Under an event name hang commands (one instance of every tagged
// command class, made when the bus is created) and listeners (tagged methods of live objects, bound by
// Register). Send calls the commands, then the listeners, each in registration order; an error in one
// receiver is logged and the next one runs. Reached through Game::EventManager(). Main thread only.
class EventManager {
public:
    // Drops every command and every listener (of all buses), then registers the command classes.
    void Init();

    // Binds the tagged methods a class lists in GEventMethods() on this component (destruction shows:
    // a later Unregister of anything drops it) or on this plain object (kept alive until unregistered).
    // Registering the same object again adds nothing. The list read is that of the static type given.
    template <std::derived_from<engine::Component> T>
    void Register(T& component) {
        Bind<T>(ListenerTarget(component), engine::Handle<T>(&component));
    }
    template <class T>
    void Register(const std::shared_ptr<T>& obj);

    // Removes the object's listeners and every listener whose object is gone; names stay in the map.
    void Unregister(engine::Component& component) { UnregisterTarget(ListenerTarget(component)); }
    template <class T>
    void Unregister(const std::shared_ptr<T>& obj) {
        UnregisterTarget(ListenerTarget(std::shared_ptr<const void>(obj), typeid(T)));
    }

    void Send(std::string_view type) { Dispatch(type, nullptr); }
    template <class A>
    void Send(std::string_view type, A a) {
        const std::any datum(std::move(a));
        Dispatch(type, &datum);
    }

private:
    friend class Singleton<EventManager>;

    using CommandList = std::vector<std::shared_ptr<IEvent>>;
    struct ListenerList {
        std::vector<EventListener> entries;
        // Moves on whenever an entry is added or removed, so that a dispatch can tell.
        uint64_t version = 0;
    };
    // Lists are shared so that a dispatch keeps walking its list even if Init empties the map.
    using ListenerMap = std::map<std::string, std::shared_ptr<ListenerList>, std::less<>>;

    EventManager();

    template <class T, class Target>
    void Bind(const ListenerTarget& target, const Target& bound);
    void RegisterEvent(std::string_view eventType, std::shared_ptr<IEvent> e);
    void AddListener(EventListener listener, int paramNum);
    void UnregisterTarget(const ListenerTarget& target);
    void Dispatch(std::string_view type, const std::any* datum);
    static void CallCommand(IEvent& command, std::string_view type, const std::any* datum);
    static void CallListener(const EventListener& listener, std::string_view type, const std::any* datum);
    static void LogMethodTaggedTwice(const std::type_info& type, std::string_view ignoredTag);

    // Shared by every bus, like the class-level table it stands for.
    static ListenerMap& listeners();

    std::map<std::string, std::shared_ptr<CommandList>, std::less<>> allEvents;
};

template <class T>
void EventManager::Register(const std::shared_ptr<T>& obj) {
    if (obj == nullptr) {
        engine::Log::Error("EventManager.Register: there is no object to register");
        return;
    }
    Bind<T>(ListenerTarget(std::shared_ptr<const void>(obj), typeid(*obj)), obj);
}

template <class T, class Target>
void EventManager::Bind(const ListenerTarget& target, const Target& bound) {
    if constexpr (requires { T::GEventMethods(); }) {
        const auto methods = T::GEventMethods();
        for (auto entry = methods.begin(); entry != methods.end(); ++entry) {
            const int paramNum = entry->ParameterCount();
            if (paramNum < 0) {
                continue;
            }
            const bool taggedBefore = std::any_of(methods.begin(), entry, [&](const auto& earlier) {
                return earlier.ParameterCount() >= 0 && earlier.SameMethod(*entry);
            });
            if (taggedBefore) {
                LogMethodTaggedTwice(typeid(T), entry->Tag().Type);
                continue;
            }
            EventListener listener{target, std::string(entry->Tag().Type), {}, {}};
            entry->VisitMethod([&](auto method) {
                if constexpr (std::is_invocable_v<decltype(method), T&>) {
                    listener.funcDelegate = EventDelegate(bound, method);
                } else {
                    listener.funcOneParamDelegate = EventOneParamDelegate(bound, method);
                }
            });
            AddListener(std::move(listener), paramNum);
        }
    }
}

}  // namespace KaloGame
