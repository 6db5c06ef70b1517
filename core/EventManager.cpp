/*
 * Carries a sent event from its name to the receivers bound under it. Construction fills the
 * command table from the game's class list, while listeners arrive later through Register and live
 * in one map shared by all buses. Dispatch walks the commands and then the listeners, wrapping
 * each call so that a throwing receiver is only logged. A version counter on each listener list
 * lets a dispatch notice a change made under it and stop.
 */
#include "core/EventManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/GameEventClasses.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"

namespace KaloGame {

namespace {

// Runs one receiver; whatever it raises is logged and goes no further.
template <class Call>
void Isolated(std::string_view type, const std::type_info& receiver, Call&& call) {
    const auto logError = [&](std::string_view what) {
        engine::Log::Error("EventManager.Send(\"" + std::string(type) + "\"): " + engine::TypeName(receiver) +
                           ": " + std::string(what));
    };
    try {
        call();
    } catch (const std::exception& error) {
        logError(error.what());
    } catch (...) {
        logError("unknown error");
    }
}

}  // namespace

// Building a bus also clears the static listener map, so listeners have to be registered after it.
EventManager::EventManager() {
    Init();
}

EventManager::ListenerMap& EventManager::listeners() {
    static ListenerMap map;
    return map;
}

void EventManager::Init() {
    // Dropped only once the maps are consistent again: a released object's destructor may use the bus.
    const auto droppedCommands = std::exchange(allEvents, {});
    const ListenerMap droppedListeners = std::exchange(listeners(), {});
    for (const GEventClass& eventClass : GameEventClasses()) {
        if (!eventClass.Tag()) {
            continue;
        }
        if (std::shared_ptr<IEvent> command = eventClass.Create()) {
            RegisterEvent(eventClass.Tag()->Type, std::move(command));
        }
    }
}

void EventManager::RegisterEvent(std::string_view eventType, std::shared_ptr<IEvent> e) {
    // For a new name try_emplace leaves a null list, which the check below fills in; a known name
    // keeps its list.
    std::shared_ptr<CommandList>& list = allEvents.try_emplace(std::string(eventType)).first->second;
    if (list == nullptr) {
        list = std::make_shared<CommandList>();
    }
    // Pointers are compared, so two instances of one command class would both be kept.
    if (std::find(list->begin(), list->end(), e) == list->end()) {
        list->push_back(std::move(e));
    }
}

void EventManager::AddListener(EventListener listener, int paramNum) {
    std::shared_ptr<ListenerList>& list = listeners().try_emplace(listener.type).first->second;
    if (list == nullptr) {
        list = std::make_shared<ListenerList>();
    }
    const bool known = std::any_of(list->entries.begin(), list->entries.end(),
                                   [&](const EventListener& l) { return l.IsEqual(listener, paramNum); });
    if (!known) {
        list->entries.push_back(std::move(listener));
        // Only a real addition moves the version: registering a known listener again during a Send
        // does not stop that Send.
        ++list->version;
    }
}

void EventManager::UnregisterTarget(const ListenerTarget& target) {
    for (auto& [name, list] : listeners()) {
        const size_t removed = std::erase_if(
            list->entries, [&](const EventListener& l) { return l.obj.IsSame(target) || l.obj.IsGone(); });
        // A list that lost nothing keeps its version, so a dispatch walking it carries on.
        if (removed > 0) {
            ++list->version;
        }
    }
}

// A null datum means the event was sent without one. A pointer to an empty std::any is different
// and still takes the one-parameter path.
void EventManager::Dispatch(std::string_view type, const std::any* datum) {
    if (const auto found = allEvents.find(type); found != allEvents.end()) {
        // Held here: a command that calls Init() replaces the lists, it does not change this one.
        const std::shared_ptr<const CommandList> commands = found->second;
        for (const std::shared_ptr<IEvent>& command : *commands) {
            if (command != nullptr) {
                CallCommand(*command, type, datum);
            }
        }
    }

    // Looked up after the commands have run, so a listener that a command registers under this
    // name is called by this same Send.
    const auto found = listeners().find(type);
    if (found == listeners().end()) {
        return;
    }
    const std::shared_ptr<const ListenerList> list = found->second;
    const uint64_t version = list->version;
    for (size_t i = 0; i < list->entries.size(); ++i) {
        // A copy: the call may add to or remove from the list it came from.
        const EventListener listener = list->entries[i];
        CallListener(listener, type, datum);
        // Checked after every call, the last included. Take three listeners added one by one,
        // version 3: if the second unregisters itself, the version becomes 4, the third is not
        // called and the error leaves Send. When that Send was itself made by a receiver, the
        // outer Isolated logs the error instead.
        if (list->version != version) {
            throw CollectionModifiedError("EventManager.Send(\"" + std::string(type) +
                                          "\"): the listeners of the event changed while they were called");
        }
    }
}

void EventManager::CallCommand(IEvent& command, std::string_view type, const std::any* datum) {
    Isolated(type, typeid(command), [&] {
        if (datum == nullptr) {
            command.Handle();
        } else {
            command.Handle(*datum);
        }
    });
}

void EventManager::CallListener(const EventListener& listener, std::string_view type, const std::any* datum) {
    Isolated(type, listener.obj.Type(), [&] {
        if (datum == nullptr) {
            if (!listener.funcDelegate) {
                // Thrown inside Isolated, so a mismatch is logged against this listener and the
                // next one still runs.
                throw std::logic_error("the listener takes a datum and was sent none");
            }
            listener.funcDelegate();
        } else {
            if (!listener.funcOneParamDelegate) {
                throw std::logic_error("the listener takes no datum and was sent one");
            }
            listener.funcOneParamDelegate(*datum);
        }
    });
}

void EventManager::LogMethodTaggedTwice(const std::type_info& type, std::string_view ignoredTag) {
    engine::Log::Error("EventManager.Register: " + engine::TypeName(type) +
                       " lists a method a second time, tagged \"" + std::string(ignoredTag) +
                       "\"; a method carries one tag, so only its first is bound");
}

}  // namespace KaloGame
