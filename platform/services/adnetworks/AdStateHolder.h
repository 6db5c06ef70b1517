#pragma once

#include <memory>
#include <utility>

namespace services {

// What a stand-in SDK's ad object holds: its shared state, which answers due later keep alive too. The
// ad object is destroyed when its holder goes; a moved-from holder holds nothing.
template <class State>
class AdStateHolder {
public:
    explicit AdStateHolder(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    ~AdStateHolder() {
        if (m_state) {
            m_state->Destroy();
        }
    }
    AdStateHolder(const AdStateHolder&) = delete;
    AdStateHolder& operator=(const AdStateHolder&) = delete;
    AdStateHolder(AdStateHolder&&) noexcept = default;
    AdStateHolder& operator=(AdStateHolder&& other) noexcept {
        if (this != &other) {
            if (m_state) {
                m_state->Destroy();
            }
            m_state = std::move(other.m_state);
        }
        return *this;
    }

    State* operator->() const { return m_state.get(); }
    State& operator*() const { return *m_state; }

private:
    std::shared_ptr<State> m_state;
};

}  // namespace services
