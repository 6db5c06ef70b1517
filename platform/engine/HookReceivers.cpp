/*
 * Builds a hook's receiver list on first request and returns it by reference until it is
 * invalidated.
 */
#include "platform/engine/HookReceivers.h"

#include "platform/engine/Component.h"

namespace engine {

const std::vector<Component*>& HookReceivers::Of(Hook hook,
                                                 const std::vector<std::unique_ptr<Component>>& components) {
    std::vector<Component*>& list = m_lists[static_cast<size_t>(hook)];
    if ((m_made & HookBit(hook)) == 0) {
        // Invalidate only resets the bits, so the old pointers stay in the list until this clear.
        list.clear();
        for (const auto& component : components) {
            if (component->Takes(hook)) {
                list.push_back(component.get());
            }
        }
        m_made |= HookBit(hook);
    }
    return list;
}

}  // namespace engine
