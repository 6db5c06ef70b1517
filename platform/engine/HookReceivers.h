#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Hook.h"

namespace engine {

class Component;

// The components of one object that take each hook, in the object's component order. A list is made
// when first asked for and kept until the object's component list changes, so that code calling a
// hook for many events in a row neither copies nor filters the components each time.
class HookReceivers {
public:
    const std::vector<Component*>& Of(Hook hook, const std::vector<std::unique_ptr<Component>>& components);
    // A list already handed out keeps its content until it is asked for again.
    void Invalidate() { m_made = 0; }

private:
    std::array<std::vector<Component*>, kHookCount> m_lists;
    HookSet m_made = 0;
};

}  // namespace engine
