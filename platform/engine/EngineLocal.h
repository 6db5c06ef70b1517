#pragma once

#include <utility>

#include "platform/engine/Engine.h"

namespace engine {

// A static field whose value belongs to the running engine: a fresh engine reads the initial value
// again, so that state the game keeps in statics starts anew with every engine. Main thread only.
//   static engine::EngineLocal<bool> Inited;   // if (Inited) ...; Inited = true;
template <class T>
class EngineLocal {
public:
    EngineLocal() = default;
    explicit EngineLocal(T initial) : m_initial(std::move(initial)) {}
    EngineLocal(const EngineLocal&) = delete;
    EngineLocal& operator=(const EngineLocal&) = delete;

    operator T() const { return Value(); }
    EngineLocal& operator=(T value) {
        Value() = std::move(value);
        return *this;
    }
    T& operator*() const { return Value(); }
    T* operator->() const { return &Value(); }

private:
    T& Value() const { return Engine::Current().GetWorld().Local<T>(this, m_initial); }

    T m_initial{};
};

}  // namespace engine
