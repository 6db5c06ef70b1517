#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// Base of everything a handle can point at: scene objects and components. It owns a slot in the
// process-wide handle table; the slot's generation changes when the target is destroyed, so older
// handles read as absent instead of dangling.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    uint32_t HandleSlot() const { return m_slot; }
    uint32_t HandleGeneration() const { return m_generation; }

private:
    uint32_t m_slot;
    uint32_t m_generation;
};

class HandleTable {
public:
    static uint32_t Acquire(Tracked* target, uint32_t& generation);
    static void Release(uint32_t slot);
    static Tracked* Resolve(uint32_t slot, uint32_t generation) {
        const auto& slots = Slots();
        if (slot >= slots.size()) {
            return nullptr;
        }
        const Slot& entry = slots[slot];
        return entry.generation == generation ? entry.target : nullptr;
    }

private:
    struct Slot {
        Tracked* target = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
};

// Throws when code reaches through a handle whose target is gone or was never set: the component hook
// that did it is stopped and logged by the engine, instead of touching freed memory.
[[noreturn]] void ThrowMissingTarget(const std::type_info& type);

// A non-owning reference to a scene object or component. Trivially copyable; safe to keep anywhere
// (static fields included) because it never touches freed memory.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like "none"
    Handle(T* target) {        // NOLINT(google-explicit-constructor)
        if (target != nullptr) {
            m_slot = target->HandleSlot();
            m_generation = target->HandleGeneration();
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other)
        : Handle(other.Get()) {}  // NOLINT(google-explicit-constructor)

    // The target while it is live, else null.
    T* Get() const {
        if (m_generation == 0) {
            return nullptr;
        }
        return static_cast<T*>(HandleTable::Resolve(m_slot, m_generation));
    }
    bool IsLive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsLive(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (target == nullptr) {
            ThrowMissingTarget(typeid(T));
        }
        return *target;
    }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a.m_slot == b.m_slot && a.m_generation == b.m_generation;
    }

private:
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

}  // namespace engine
