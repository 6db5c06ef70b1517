#pragma once

#include <any>
#include <string_view>
#include <type_traits>
#include <variant>

namespace KaloGame {

// The tag that makes a method a listener of the event bus, naming its event.
struct GEventMethodAttribute {
    constexpr explicit GEventMethodAttribute(std::string_view type) : Type(type) {}
    std::string_view Type;
};

// One tagged method of class T. A class lists its tagged methods, in its own order, in a static
// function the bus reads on Register:
//     static std::vector<GEventMethod<Hud>> GEventMethods() {
//         return {{GEventMethodAttribute("CoinChanged"), &Hud::OnCoins},
//                 {GEventMethodAttribute("UsernameChanged"), &Hud::OnName}};
//     }
// A listener takes nothing or the datum (std::any); a method with more parameters may be listed but
// is never bound. A class without the function has no tagged methods; a derived class without its own
// list uses its base's.
template <class T>
class GEventMethod {
public:
    using NoParam = void (T::*)();
    using OneParam = void (T::*)(std::any);
    using OneParamRef = void (T::*)(const std::any&);

    GEventMethod(GEventMethodAttribute tag, NoParam method) : m_tag(tag), m_method(method) {}
    GEventMethod(GEventMethodAttribute tag, OneParam method) : m_tag(tag), m_method(method) {}
    GEventMethod(GEventMethodAttribute tag, OneParamRef method) : m_tag(tag), m_method(method) {}
    template <class... P>
    requires(sizeof...(P) > 1) GEventMethod(GEventMethodAttribute tag, void (T::* /*method*/)(P...))
        : m_tag(tag) {}

    GEventMethodAttribute Tag() const { return m_tag; }
    // 0 or 1 for a method that can be bound; -1 for one with more parameters.
    int ParameterCount() const {
        return std::holds_alternative<std::monostate>(m_method) ? -1
               : std::holds_alternative<NoParam>(m_method)      ? 0
                                                                : 1;
    }
    bool SameMethod(const GEventMethod& other) const { return m_method == other.m_method; }

    // Calls `visit` with the member pointer of a bindable method.
    template <class Visitor>
    void VisitMethod(Visitor&& visit) const {
        std::visit(
            [&](auto method) {
                if constexpr (!std::is_same_v<decltype(method), std::monostate>) {
                    visit(method);
                }
            },
            m_method);
    }

private:
    GEventMethodAttribute m_tag;
    std::variant<std::monostate, NoParam, OneParam, OneParamRef> m_method;
};

}  // namespace KaloGame
