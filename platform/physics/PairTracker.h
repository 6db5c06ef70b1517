#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {

class Collider;

// Two colliders meeting in one step, named by their serial numbers in the world (stable, never
// reused) and by handles, so that a stored pair never dangles.
struct ColliderPair {
    uint64_t first = 0;
    uint64_t second = 0;
    Handle<Collider> firstCollider;
    Handle<Collider> secondCollider;
    Vector3 point{};   // contacts only
    Vector3 normal{};  // contacts only: from the second towards the first

    bool SameKey(const ColliderPair& other) const { return first == other.first && second == other.second; }
    bool KeyBefore(const ColliderPair& other) const {
        return first != other.first ? first < other.first : second < other.second;
    }
};

enum class PairChange { Began, Continued, Ended };

// Remembers which pairs met in the last step and tells, step by step, which began, went on or ended.
class PairTracker {
public:
    // `current` holds this step's pairs in any order, repeats allowed (one of a repeat counts, the
    // same one for the same input). Reports every change in key order. The pairs are taken over, not
    // copied: `current` is left holding the previous step's, for the caller to clear and reuse.
    void Update(std::vector<ColliderPair>& current,
                const std::function<void(const ColliderPair& pair, PairChange change)>& report);
    // Drops the collider's pairs without reporting them.
    void Forget(uint64_t serial);
    void Clear() { m_pairs.clear(); }
    size_t Size() const { return m_pairs.size(); }

private:
    std::vector<ColliderPair> m_pairs;  // in key order
};

}  // namespace engine
