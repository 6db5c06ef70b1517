#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace KaloGame {

// Turns an animation's end event into callbacks for whoever subscribed.
class AnimationEvent final : public engine::Component {
public:
    // Parameterless callbacks, called in subscription order. Add returns the token Remove takes.
    class Callbacks {
    public:
        using Token = uint64_t;

        Token Add(std::function<void()> callback);
        // False when the token is not (or no longer) subscribed.
        bool Remove(Token token);
        size_t Count() const { return m_entries.size(); }
        // Subscribers added or removed by a callback take effect from the next call.
        void Invoke() const;

    private:
        std::vector<std::pair<Token, std::function<void()>>> m_entries;
        Token m_nextToken = 1;
    };

    Callbacks onAnimFinished;

    void OnAnimFinished() { onAnimFinished.Invoke(); }
};

}  // namespace KaloGame
