/*
 * Keeps click listeners under ids in the order they were added, and calls them on a pointer click
 * while the button is interactable.
 */
#include "platform/engine/Button.h"

#include <algorithm>

#include "platform/engine/ComponentHooks.h"

namespace engine {

Button::ListenerId Button::AddClickListener(std::function<void()> listener) {
    // Ids count up and are not given back on removal, so an old id does not match a newer
    // listener.
    const ListenerId id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

bool Button::RemoveClickListener(ListenerId id) {
    const auto found = std::find_if(m_listeners.begin(), m_listeners.end(),
                                    [id](const auto& entry) { return entry.first == id; });
    if (found == m_listeners.end()) {
        return false;
    }
    m_listeners.erase(found);
    return true;
}

void Button::InvokeClick() {
    // Runs over a copy, because a listener that adds or removes listeners would invalidate
    // iterators into m_listeners.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners) {
        try {
            listener();
        } catch (...) {
            ComponentHooks::ReportException(*this, "click listener");
        }
    }
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (m_interactable) {
        InvokeClick();
    }
}

}  // namespace engine
