/*
 * Gives each Tracked object a table slot for its lifetime. Construction acquires a slot and
 * records its generation; destruction clears the target, advances the generation and frees the
 * slot. Slot 5 reused at generation 2 therefore no longer matches a handle from generation 1.
 */
#include "platform/engine/Handle.h"

#include <stdexcept>
#include <string>

#include "platform/engine/TypeName.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeSlots() {
    static std::vector<uint32_t> freeSlots;
    return freeSlots;
}

uint32_t HandleTable::Acquire(Tracked* target, uint32_t& generation) {
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    uint32_t slot = 0;
    if (freeSlots.empty()) {
        slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    slots[slot].target = target;
    generation = slots[slot].generation;
    return slot;
}

void HandleTable::Release(uint32_t slot) {
    Slot& entry = Slots()[slot];
    entry.target = nullptr;
    // Generation 0 is what an empty handle carries, so skip it on wrap-around.
    entry.generation = entry.generation == UINT32_MAX ? 1 : entry.generation + 1;
    FreeSlots().push_back(slot);
}

void ThrowMissingTarget(const std::type_info& type) {
    throw std::runtime_error("reference to a missing or destroyed " + TypeName(type));
}

// Acquire writes m_generation while m_slot is being initialised; a default initialiser on
// m_generation, declared after m_slot, would run later and overwrite it.
Tracked::Tracked() : m_slot(HandleTable::Acquire(this, m_generation)) {}

Tracked::~Tracked() {
    HandleTable::Release(m_slot);
}

}  // namespace engine
