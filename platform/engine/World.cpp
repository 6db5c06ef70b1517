#include "platform/engine/World.h"

#include <algorithm>

namespace engine {

void World::Clear() {
    while (!m_entries.empty()) {
        // Out of the list before it goes: its destructor may still ask the world for the others.
        std::shared_ptr<void> last = std::move(m_entries.back().object);
        m_entries.pop_back();
        last.reset();
    }
}

void* World::FindEntry(const void* type, const void* key) const {
    for (const Entry& entry : m_entries) {
        if (entry.type == type && entry.key == key) {
            return entry.object.get();
        }
    }
    return nullptr;
}

void World::Remove(const void* type) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [type](const Entry& entry) {
        return entry.type == type && entry.key == nullptr;
    });
    if (found == m_entries.end()) {
        return;
    }
    std::shared_ptr<void> replaced = std::move(found->object);
    m_entries.erase(found);
    replaced.reset();
}

}  // namespace engine
