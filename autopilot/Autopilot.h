#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "autopilot/HoleSteering.h"
#include "core/Consent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Rect.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace KaloGame {
class GamePlay;
class SkinReward;
}  // namespace KaloGame

namespace autopilot {

// A player for unattended runs: it moves the hole and presses the screens' buttons only as a finger would,
// through pointer events, and plays level after level until enough are won or one is lost too often.
// Ads are handled as a player would: an interstitial is closed through its close button once that is up,
// a rewarded video watched to its end and then closed, and a skin offer's video asked for (unless told to
// decline offers). The privacy panel is answered with its Accept or Reject button. Driven once per frame.
class Autopilot {
public:
    // Game seconds after which an attempt counts as lost.
    static constexpr double kAttemptLimitSeconds = 90.0;
    // Losses of one level in a row after which the run gives up.
    static constexpr int kMaxLossesInARow = 3;

    // One line per attempt goes to `report`. The seed sets how it steers: runs of one seed play alike.
    Autopilot(engine::Engine& engine, int levelsToWin, std::ostream& report, uint32_t seed,
              bool declineOffers = false,
              KaloGame::ConsentChoice consentAnswer = KaloGame::ConsentChoice::Accepted);

    // Call after each frame.
    void Tick();
    bool Finished() const { return m_exitCode.has_value(); }
    // 0 when the levels were won, 1 when a level was lost too often; absent while playing.
    std::optional<int> ExitCode() const { return m_exitCode; }

private:
    void StartAttempt();
    void FinishAttempt(bool won);
    // Next (or no thanks to a skin offer) after a win, retry after a loss, once no result of the finished
    // attempt is still pending.
    void Continue();
    // True while the consent panel is open; taps the button of the autopilot's answer.
    bool AnswerConsentPanel(const KaloGame::GamePlay& flow);
    // True while a full-screen ad covers the game; closes it when a player would.
    bool HandleFullScreenAd();
    // Watch the video, or no thanks once the offer shows its cancel button (declining, or no video came).
    void AnswerSkinOffer(const KaloGame::SkinReward& offer);
    // The skin offer on the screen, if one is open.
    static const KaloGame::SkinReward* OpenSkinReward(const KaloGame::GamePlay& flow);
    // A finger's tap on the middle of a UI element, or of a rect in pixels, through the input queue.
    void Tap(const engine::SceneObject& element);
    void Tap(const engine::Rect& rect);

    engine::Engine& m_engine;
    int m_levelsToWin;
    bool m_declineOffers;
    KaloGame::ConsentChoice m_consentAnswer;
    std::ostream& m_report;
    std::optional<int> m_exitCode;
    int m_wins = 0;
    int m_lossesInARow = 0;
    bool m_inAttempt = false;
    std::optional<bool> m_lastWon;  // the finished attempt, until the player moves on
    int m_attemptLevel = 0;
    double m_attemptStart = 0.0;
    HoleSteering m_steering;
    // The skin offer whose video was asked for; asked once per offer.
    engine::Handle<const KaloGame::SkinReward> m_videoAskedOffer;
};

}  // namespace autopilot
