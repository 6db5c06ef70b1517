#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The hooks the engine calls only on components whose type overrides them.
enum class Hook : uint8_t {
    Update,
    FixedUpdate,
    LateUpdate,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter
};
inline constexpr size_t kHookCount = 7;

// A set of hooks, one bit each.
using HookSet = uint8_t;
constexpr HookSet HookBit(Hook hook) {
    return static_cast<HookSet>(1u << static_cast<unsigned>(hook));
}

}  // namespace engine
