#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace KaloGame {

// A change notification that anyone may subscribe to and only `Owner` may raise. Subscribers are
// called in the order they subscribed. A subscription ends when its Subscription is unsubscribed or
// goes away, so a subscriber that is destroyed is never called again. Subscribing during a
// notification takes effect from the next one; a subscriber unsubscribed during a notification is
// not called by it any more.
template <class Owner, class... Args>
class Signal {
    struct Entry {
        std::function<void(Args...)> call;
        bool active = true;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept
            : m_entries(std::exchange(other.m_entries, {})), m_entry(std::exchange(other.m_entry, {})) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Unsubscribe();
                m_entries = std::exchange(other.m_entries, {});
                m_entry = std::exchange(other.m_entry, {});
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Unsubscribe(); }

        void Unsubscribe() {
            const std::shared_ptr<Entries> entries = m_entries.lock();
            const std::shared_ptr<Entry> entry = m_entry.lock();
            m_entries.reset();
            m_entry.reset();
            if (entries == nullptr || entry == nullptr) {
                return;
            }
            entry->active = false;
            std::erase(*entries, entry);
        }

    private:
        friend class Signal;
        Subscription(const std::shared_ptr<Entries>& entries, const std::shared_ptr<Entry>& entry)
            : m_entries(entries), m_entry(entry) {}

        std::weak_ptr<Entries> m_entries;
        std::weak_ptr<Entry> m_entry;
    };

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> subscriber) {
        auto entry = std::make_shared<Entry>(Entry{std::move(subscriber)});
        m_entries->push_back(entry);
        return Subscription(m_entries, entry);
    }

private:
    friend Owner;

    void Notify(Args... args) const {
        const Entries snapshot = *m_entries;
        for (const std::shared_ptr<Entry>& entry : snapshot) {
            if (entry->active) {
                entry->call(args...);
            }
        }
    }

    std::shared_ptr<Entries> m_entries = std::make_shared<Entries>();
};

}  // namespace KaloGame
