#pragma once

#include <memory>

#include "platform/engine/EngineLocal.h"

namespace KaloGame {

// Makes the single objects the service locator hands out. Never instantiated: one stored object per
// type argument and engine, so that a new engine starts without one. T's parameterless constructor may
// be private if T befriends Singleton<T>.
//
// Ownership is shared: Destroy() only lets go of this holder's reference, so whoever else still holds
// the object (Game's cache) keeps using it, as the locator expects.
template <class T>
class Singleton {
public:
    Singleton() = delete;

    // A new T every call; an earlier object is replaced without further ado.
    static void Create() {
        // Not make_shared: it cannot reach a constructor that is private to everyone but us.
        _instance = std::shared_ptr<T>(new T());
    }
    // The object of the last Create(), or null before the first one and after Destroy().
    static std::shared_ptr<T> Instance() { return _instance; }
    static void Destroy() { _instance = nullptr; }

private:
    static inline engine::EngineLocal<std::shared_ptr<T>> _instance;
};

}  // namespace KaloGame
