/*
 * Runs a headless game on a scratch data folder, with the caller deciding how far its clock goes.
 * The constructor leaves either an error text or a running game, and the methods that step or time
 * the game need the latter, so StartError is to be read first. Run answers the consent panel and
 * notes network starts between frames, whereas RunToEnd hands the loop to the game and does
 * neither.
 */
#include "app/AdStartUp.h"

#include "ads/Ads.h"
#include "gameplay/GamePlay.h"
#include "platform/engine/Engine.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "ui/ConsentPanel.h"

namespace app {

AdStartUp::AdStartUp(const Options& options, std::ostream& notices, bool autoplay, std::ostream& report) {
    if (m_data.Path().empty()) {
        m_startError = m_data.Error();
        return;
    }
    const engine::DeviceProfile* device = engine::FindDeviceProfile(options.device);
    if (device == nullptr) {
        m_startError = "unknown device profile \"" + options.device + "\"";
        return;
    }
    m_consent = options.consent;
    Options run = options;
    run.command = Command::Play;
    run.headless = true;
    run.autoplay = autoplay;
    run.dataDirectory = m_data.Path();
    m_game = std::make_unique<GameApp>(run, *device, notices, report);
    m_startError = m_game->StartError();
}

void AdStartUp::Run(double seconds) {
    engine::Engine& engine = m_game->GetEngine();
    const double end = engine.Time().RealTime() + seconds;
    // The clock is tested before a frame, so the last frame may carry it slightly past `end`; zero
    // seconds run no frame.
    while (engine.Time().RealTime() < end) {
        engine.RunFrame();
        AnswerConsentPanel();
        for (const services::AdNetwork network : services::kAdNetworks) {
            std::optional<double>& started = m_startedAfter[static_cast<size_t>(network)];
            // Looked at once a frame, so the time noted is up to a frame late; a time already
            // noted stays.
            if (!started && services::AdNetworkSimulator::Of(network).Started()) {
                started = engine.Time().RealTime();
            }
        }
    }
}

int AdStartUp::RunToEnd() {
    m_game->Run();
    return m_game->ExitCode();
}

void AdStartUp::AnswerConsentPanel() {
    const KaloGame::GamePlay* flow = KaloGame::GamePlay::Instance.Get();
    KaloGame::ConsentPanel* panel = flow != nullptr ? flow->ConsentPanel.Get() : nullptr;
    if (panel == nullptr || !panel->IsOpen()) {
        return;
    }
    // Any answer other than "reject" accepts.
    if (m_consent == "reject") {
        panel->Reject();
    } else {
        panel->Accept();
    }
    m_consentAnswer = m_consent;
}

double AdStartUp::Elapsed() const {
    return m_game->GetEngine().Time().RealTime();
}

std::optional<double> AdStartUp::StartedAfter(services::AdNetwork network) const {
    return m_startedAfter[static_cast<size_t>(network)];
}

KaloGame::Ads* AdStartUp::Manager() const {
    return KaloGame::Ads::Instance.Get();
}

}  // namespace app
