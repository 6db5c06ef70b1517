#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/PointerHandlers.h"

namespace engine {

// Calls its click listeners when it is clicked while interactable. It needs a graphic that takes
// pointers on its object or below it to be hit.
class Button final : public Component, public PointerClickHandler {
public:
    using ListenerId = uint32_t;

    ListenerId AddClickListener(std::function<void()> listener);
    // False when no listener has that id.
    bool RemoveClickListener(ListenerId id);
    void RemoveAllClickListeners() { m_listeners.clear(); }

    // Calls every listener in the order they were added, interactable or not; one that throws is
    // logged and the others still run. Listeners added or removed meanwhile count from the next click.
    void InvokeClick();

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    void OnPointerClick(const PointerEvent& event) override;

private:
    std::vector<std::pair<ListenerId, std::function<void()>>> m_listeners;
    ListenerId m_nextId = 1;
    bool m_interactable = true;
};

}  // namespace engine
