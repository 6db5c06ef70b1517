#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace services {

// What a stand-in service was asked to do, for tests and the debug overlay: the latest `Capacity`
// entries and the total count, so that a long run does not grow without end.
template <class T, size_t Capacity = 64>
class RecentRecords {
public:
    static constexpr size_t kCapacity = Capacity;

    void Add(T entry) {
        if (m_entries.size() == kCapacity) {
            m_entries.pop_front();
        }
        m_entries.push_back(std::move(entry));
        ++m_total;
    }
    void Clear() {
        m_entries.clear();
        m_total = 0;
    }

    const std::deque<T>& Entries() const { return m_entries; }
    bool Empty() const { return m_total == 0; }
    uint64_t Total() const { return m_total; }
    // The newest entry; only when not empty.
    const T& Last() const { return m_entries.back(); }

private:
    std::deque<T> m_entries;
    uint64_t m_total = 0;
};

}  // namespace services
