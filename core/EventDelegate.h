#pragma once

#include <any>
#include <memory>
#include <typeinfo>
#include <utility>

namespace KaloGame {

// A method bound on its object. Two bound methods are equal when they are of the same kind and bind
// the same method on the same object. The target is a handle (components: reaching a destroyed one
// throws instead of touching freed memory) or a shared pointer (plain objects, kept alive).
template <class... Args>
class BoundMethod {
public:
    BoundMethod() = default;
    template <class Target, class Method>
    BoundMethod(Target target, Method method)
        : m_bound(std::make_shared<const Model<Target, Method>>(std::move(target), method)) {}

    explicit operator bool() const { return m_bound != nullptr; }
    void operator()(Args... args) const { m_bound->Call(args...); }

    friend bool operator==(const BoundMethod& a, const BoundMethod& b) {
        if (a.m_bound == nullptr || b.m_bound == nullptr) {
            return a.m_bound == b.m_bound;
        }
        return a.m_bound->Equals(*b.m_bound);
    }

private:
    class Concept {
    public:
        virtual ~Concept() = default;
        virtual void Call(Args... args) const = 0;
        virtual bool Equals(const Concept& other) const = 0;
    };

    template <class Target, class Method>
    class Model final : public Concept {
    public:
        Model(Target target, Method method) : m_target(std::move(target)), m_method(method) {}
        void Call(Args... args) const override { ((*m_target).*m_method)(args...); }
        bool Equals(const Concept& other) const override {
            const auto* same = dynamic_cast<const Model*>(&other);
            return same != nullptr && same->m_method == m_method && same->m_target == m_target;
        }

    private:
        Target m_target;
        Method m_method;
    };

    std::shared_ptr<const Concept> m_bound;
};

// A bound method taking nothing.
using EventDelegate = BoundMethod<>;
// A bound method taking the event's datum.
using EventOneParamDelegate = BoundMethod<const std::any&>;

}  // namespace KaloGame
