/*
 * Keeps callbacks in order under tokens that count up from 1, so a removed token is not handed out
 * again.
 */
#include "core/AnimationEvent.h"

#include <algorithm>

namespace KaloGame {

AnimationEvent::Callbacks::Token AnimationEvent::Callbacks::Add(std::function<void()> callback) {
    const Token token = m_nextToken++;
    // An empty callback still uses up a token, but Remove returns false for it.
    if (callback) {
        m_entries.emplace_back(token, std::move(callback));
    }
    return token;
}

bool AnimationEvent::Callbacks::Remove(Token token) {
    const auto removed =
        std::erase_if(m_entries, [token](const auto& entry) { return entry.first == token; });
    return removed > 0;
}

void AnimationEvent::Callbacks::Invoke() const {
    const auto subscribers = m_entries;
    for (const auto& entry : subscribers) {
        entry.second();
    }
}

}  // namespace KaloGame
