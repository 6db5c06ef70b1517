#pragma once

#include <functional>

#include "ads/AdCallback.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "ui/InterstitialOffer.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace KaloGame {

// The level-passed screen: its next button reports the click, offers an interstitial when pacing
// allows one, and starts the next level at once.
class SuccScreen final : public engine::Component {
public:
    // Shown as laid out; the game does not write them.
    engine::Handle<engine::TextLabel> CurrLevelNum;
    engine::Handle<engine::TextLabel> NextLevelNum;
    // Starts the next level; wired by the game flow.
    std::function<void()> onNextLevel;

    void NextLevel();
    // Kept empty by design: the screen's level labels stay as laid out.
    void SetLevel(int /*lv*/) {}

private:
    // One callback object serves every interstitial this screen asks for.
    AdCallback m_interstitialCallback = RecordPlayedInterstitial();
};

}  // namespace KaloGame
