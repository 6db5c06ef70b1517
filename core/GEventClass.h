#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "core/GEventAttribute.h"
#include "core/IEvent.h"
#include "core/ShortTypeName.h"

namespace KaloGame {

// One class of the game as the event bus's command discovery sees it: its simple name, its tag if it
// has one, and how to make an instance.
class GEventClass {
public:
    template <std::default_initializable T>
    static GEventClass Of() {
        GEventClass entry;
        entry.m_name = ShortTypeName(typeid(T));
        entry.m_tag = GEvent<T>;
        if constexpr (std::is_base_of_v<IEvent, T>) {
            entry.m_create = [] { return std::shared_ptr<IEvent>(std::make_shared<T>()); };
        } else {
            entry.m_create = [] {
                [[maybe_unused]] const T instance{};
                return std::shared_ptr<IEvent>();
            };
        }
        return entry;
    }

    const std::string& Name() const { return m_name; }
    const std::optional<GEventAttribute>& Tag() const { return m_tag; }

    // A new instance as a command; a class that is not one is logged as such and gives null.
    std::shared_ptr<IEvent> Create() const;

private:
    GEventClass() = default;

    std::string m_name;
    std::optional<GEventAttribute> m_tag;
    std::shared_ptr<IEvent> (*m_create)() = nullptr;
};

}  // namespace KaloGame
