/*
 * Compares this step's pairs with the stored ones in a single merge pass over two sorted lists,
 * then stores the new list for the next step.
 */
#include "platform/physics/PairTracker.h"

#include <algorithm>

namespace engine {

void PairTracker::Update(std::vector<ColliderPair>& current,
                         const std::function<void(const ColliderPair& pair, PairChange change)>& report) {
    std::sort(current.begin(), current.end(),
              [](const ColliderPair& a, const ColliderPair& b) { return a.KeyBefore(b); });
    // Removes only neighbouring repeats, so the sort must come first.
    current.erase(std::unique(current.begin(), current.end(),
                              [](const ColliderPair& a, const ColliderPair& b) { return a.SameKey(b); }),
                  current.end());
    // Stored (1,2), (1,4) against current (1,2), (2,3) reports (1,2) continued, (1,4) ended, (2,3)
    // began. `report` must not change m_pairs, which the loop is still indexing.
    size_t previous = 0;
    size_t now = 0;
    while (previous < m_pairs.size() || now < current.size()) {
        if (now == current.size() ||
            (previous < m_pairs.size() && m_pairs[previous].KeyBefore(current[now]))) {
            report(m_pairs[previous++], PairChange::Ended);
        } else if (previous == m_pairs.size() || current[now].KeyBefore(m_pairs[previous])) {
            report(current[now++], PairChange::Began);
        } else {
            report(current[now++], PairChange::Continued);
            ++previous;
        }
    }
    m_pairs.swap(current);
}

void PairTracker::Forget(uint64_t serial) {
    std::erase_if(m_pairs, [serial](const ColliderPair& pair) {
        return pair.first == serial || pair.second == serial;
    });
}

}  // namespace engine
