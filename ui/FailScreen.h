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

// The level-failed screen: its retry button offers an interstitial when pacing allows one and
// restarts the level at once, with the score back at 0.
class FailScreen final : public engine::Component {
public:
    // Shown as laid out; the game does not write it.
    engine::Handle<engine::TextLabel> ProgressText;
    // Restarts the level with the score back at 0; wired by the game flow.
    std::function<void()> onRestart;

    void Restart();
    // Kept empty by design: the flow reports the progress on failure, and the screen shows none.
    void SetProgress(float /*p*/) {}

private:
    // One callback object serves every interstitial this screen asks for.
    AdCallback m_interstitialCallback = RecordPlayedInterstitial();
};

}  // namespace KaloGame
