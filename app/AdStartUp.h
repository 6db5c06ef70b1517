#pragma once

#include <array>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/ScratchFolder.h"
#include "platform/services/adnetworks/AdNetwork.h"

namespace KaloGame {
class Ads;
}  // namespace KaloGame

namespace app {

// The game started headless, as the options set it up but in a scratch data folder, so that the ad
// manager starts the networks and reads the ad orders as on a phone; it notes when each network's SDK
// reports that it has started.
class AdStartUp {
public:
    // `notices` gets what the game writes to the terminal; with `autoplay` the autopilot plays the
    // options' levels, its lines on `report`.
    AdStartUp(const Options& options, std::ostream& notices, bool autoplay, std::ostream& report);
    AdStartUp(const AdStartUp&) = delete;
    AdStartUp& operator=(const AdStartUp&) = delete;

    // Why the game could not start; empty when it runs.
    const std::string& StartError() const { return m_startError; }

    // Runs frames for `seconds` more on the game's virtual clock.
    void Run(double seconds);
    // Runs frames until the autopilot is done; its exit code.
    int RunToEnd();
    // Seconds run so far.
    double Elapsed() const;
    // When the network's SDK reported its start, in seconds from the game's start; none while it has not.
    std::optional<double> StartedAfter(services::AdNetwork network) const;

    KaloGame::Ads* Manager() const;
    // The answer given on the privacy panel, as --consent has it; empty when the panel did not ask.
    const std::string& ConsentAnswer() const { return m_consentAnswer; }

private:
    // Pressed as a player would: where the country's rules ask, the networks start only once answered.
    void AnswerConsentPanel();

    ScratchFolder m_data;
    std::string m_consent;
    std::string m_consentAnswer;
    std::string m_startError;
    std::unique_ptr<GameApp> m_game;
    std::array<std::optional<double>, services::kAdNetworks.size()> m_startedAfter;
};

}  // namespace app
