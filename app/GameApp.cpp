#include "app/GameApp.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "analytics/AnalyticsWrapper.h"
#include "app/AdsDebug.h"
#include "app/GameComponents.h"
#include "app/PrivacyCommand.h"
#include "app/Recording.h"
#include "app/ReplayUrlLauncher.h"
#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "app/ServiceStandIns.h"
#include "core/Consent.h"
#include "core/LocalTimeSeed.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundCard.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/engine/Random.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindowBackend.h"
#include "platform/render/gl/WindowOnDisplay.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/PlayerUrls.h"
#include "platform/services/QuotedText.h"
#include "tools/report/AnalyticsReport.h"
#include "tools/validator/ContentValidator.h"

namespace app {

namespace {

constexpr std::string_view kWindowTitle = "KaloGame";
constexpr int kExitCannotStart = 1;
constexpr int kExitReplayDiffers = 3;

std::string DescribeRun(const Options& options, const engine::DeviceProfile& device, std::string_view mode) {
    std::string text = std::string("kalogame ") + KALO_VERSION + " starting: device " +
                       std::string(device.id) + " (" + std::to_string(device.width) + "x" +
                       std::to_string(device.height) + "), " + std::string(mode) + ", data folder " +
                       engine::LoggedPath(options.dataDirectory) + ", resources " +
                       engine::LoggedPath(options.resourceDirectory) + " (" + options.resourceOrigin + ")";
    if (options.seed) {
        text += ", seed " + std::to_string(*options.seed);
    }
    return text;
}

// The sound card for a person at the window; without one the game stays silent on the null backend,
// which still times every sound, and says so once here rather than at every sound. Returns how sound
// plays, for the start-up line.
std::string OpenSound(engine::Engine& engine) {
    engine::SoundCard card = engine::OpenSoundCard();
    if (!card.backend) {
        engine::Log::Warning("no audio device (" + card.description + "); the game plays without sound");
        return "silent";
    }
    engine.GetAudio().SetBackend(std::move(card.backend));
    return "sound through " + card.description;
}

}  // namespace

GameApp::GameApp(const Options& options, const engine::DeviceProfile& device, std::ostream& notices,
                 std::ostream& report, const ReplaySource* replay)
    : m_options(options), m_log(options.dataDirectory, options.logLevel) {
    std::unique_ptr<render::GlWindowBackend> window = OpenWindow(device, notices, replay != nullptr);
    if (!m_startError.empty()) {
        return;
    }
    MakeEngine(device, window != nullptr);
    const std::string mode = window ? AttachWindow(std::move(window)) : "headless";
    if (!m_startError.empty()) {
        return;
    }
    engine::Log::Info(DescribeRun(options, device, mode));
    if (!HookRecording(replay)) {
        return;
    }
    InstallServiceStandIns(*m_engine, m_options);
    BuildScene();
    if (m_options.autoplay) {
        StartAutopilot(report);
    }
}

std::unique_ptr<render::GlWindowBackend> GameApp::OpenWindow(const engine::DeviceProfile& device,
                                                             std::ostream& notices, bool replaying) {
    if (m_options.headless) {
        return nullptr;
    }
    render::GlWindowResult opened;
    if (m_options.screenshot.empty()) {
        opened = render::GlWindowBackend::Create(device, kWindowTitle);
    } else {
        render::WindowOnDisplay shown =
            render::OpenWindowOnDisplay(device, kWindowTitle, render::DisplayChoice::DesktopThenVirtual);
        if (!shown.window) {
            m_startError = "cannot draw the screenshot: " + shown.error;
            return nullptr;
        }
        m_virtualDisplay = std::move(shown.display);
        opened.backend = std::move(shown.window);
    }
    if (!opened.backend) {
        // Nobody can play without a screen, so the game shows itself played instead; a replay plays
        // only what it recorded.
        notices << "kalogame: no display available (" << opened.error << "); running headless"
                << (replaying ? "" : ", the autopilot plays") << std::endl;
        m_options.autoplay = m_options.autoplay || !replaying;
    }
    return std::move(opened.backend);
}

void GameApp::MakeEngine(const engine::DeviceProfile& device, bool windowed) {
    engine::EngineSettings settings;
    // Without a window nothing paces the frames, and a virtual clock keeps the run reproducible.
    // A screenshot shows the same frame on every machine.
    settings.virtualClock = !windowed || !m_options.screenshot.empty();
    settings.device = device;
    settings.resourceDirectory = m_options.resourceDirectory;
    settings.dataDirectory = m_options.dataDirectory;
    m_engine = std::make_unique<engine::Engine>(settings);
    m_renderer = std::make_unique<render::NullRenderer>();
}

std::string GameApp::AttachWindow(std::unique_ptr<render::GlWindowBackend> window) {
    const render::PixelSize size = window->WindowSize();
    const std::string mode = "window " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                             ", " + OpenSound(*m_engine);
    m_hasWindow = true;
    m_engine->SetBackend(std::move(window));
    render::GlRendererResult renderer = render::GlRenderer::Create(*m_engine);
    if (!renderer.renderer) {
        m_startError = renderer.error;
        return mode;
    }
    m_renderer = std::move(renderer.renderer);
    // A person is at the machine: links open in their browser. Headless runs only record them, and a
    // replay's launcher (HookRecording) takes over.
    services::DeviceBridge::Instance().Urls().SetLauncher(services::MakePlayerUrlLauncher());
    return mode;
}

bool GameApp::HookRecording(const ReplaySource* replay) {
    if (replay != nullptr) {
        // Whether windowed or headless, a replay opens nothing outside the game.
        services::DeviceBridge::Instance().Urls().SetLauncher(std::make_unique<ReplayUrlLauncher>());
        m_replayer = std::make_unique<RunReplayer>(*m_engine, *replay);
    } else if (!m_options.recordFile.empty()) {
        m_recorder = RunRecorder::Open(*m_engine, m_options, m_startError);
        return m_recorder != nullptr;
    }
    return true;
}

void GameApp::BuildScene() {
    // The game seeds its draws as it wakes (the guest name, the A/B group): from the run's seed if it has
    // one.
    KaloGame::SetRunSeed(m_options.seed);
    m_scene = std::make_unique<MainScene>(*m_engine, m_options);
    // After the scene too, so that play draws from the seed's own stream whatever waking took.
    if (m_options.seed) {
        engine::Random::Seed(*m_options.seed);
    }
}

void GameApp::StartAutopilot(std::ostream& report) {
    // Unseeded runs steer each their own way.
    const uint32_t steering = m_options.seed ? *m_options.seed : std::random_device{}();
    m_autopilot = std::make_unique<autopilot::Autopilot>(
        *m_engine, m_options.levels, report, steering, m_options.declineOffers,
        m_options.consent == "reject" ? KaloGame::ConsentChoice::Rejected
                                      : KaloGame::ConsentChoice::Accepted);
}

GameApp::~GameApp() = default;

bool GameApp::WriteScreenshot(std::ostream& errors) {
    std::optional<render::Image> frame = m_renderer ? m_renderer->TakeCapture() : std::nullopt;
    const std::string error =
        frame ? render::WritePng(m_options.screenshot, *frame) : std::string("no frame was drawn");
    if (!error.empty()) {
        errors << "kalogame: " << error << std::endl;
        return false;
    }
    engine::Log::Info("screenshot written to " + engine::LoggedPath(m_options.screenshot));
    return true;
}

int64_t GameApp::Run(std::function<void()> stopped) {
    m_frames = 0;
    engine::RunFrameLoop([this] { return RunFrame(); },
                         [this, stopped = std::move(stopped)] {
                             engine::Log::Info("stopped after " + std::to_string(m_frames) + " frames (" +
                                               std::string(m_stopReason) + ")");
                             if (stopped) {
                                 stopped();
                             }
                         });
    return m_frames;
}

bool GameApp::RunFrame() {
    m_stopReason = StopReason();
    if (!m_stopReason.empty()) {
        return false;
    }
    // Whatever ends the run, the frame drawn last is the one written.
    if (!m_options.screenshot.empty()) {
        m_renderer->CaptureNextFrame();
    }
    m_engine->RunFrame();
    ++m_frames;
    if (m_autopilot) {
        m_autopilot->Tick();
    }
    if (m_recorder) {
        m_recorder->FrameDone();
    }
    if (m_replayer && !m_replayer->CheckFrame()) {
        m_stopReason = "the replay differs from its recording";
    } else if (m_engine->GetInput().KeyWentDown(engine::Key::Escape)) {
        m_stopReason = "Escape";
    }
    return m_stopReason.empty();
}

std::string_view GameApp::StopReason() const {
    if (StopSignal::Requested()) {
        return "stop signal";
    }
    if (m_engine->QuitRequested()) {
        return m_hasWindow ? "window closed or quit requested" : "quit requested";
    }
    if (m_options.frames && m_frames >= *m_options.frames) {
        return "frame limit";
    }
    if (m_autopilot && m_autopilot->Finished()) {
        return "autoplay finished";
    }
    if (m_replayer && m_replayer->Finished()) {
        return "end of the recording";
    }
    return {};
}

int GameApp::ExitCode() const {
    return m_autopilot ? m_autopilot->ExitCode().value_or(0) : 0;
}

namespace {

// The recording, when it can be replayed by this program; otherwise the reason.
std::optional<ReplaySource> LoadReplayable(const std::filesystem::path& file, std::string& error) {
    std::optional<ReplaySource> source = CheckReplaySource(file, error);
    if (source && source->start.version != KALO_VERSION) {
        error = file.string() + " was recorded by kalogame " + source->start.version + "; this is kalogame " +
                KALO_VERSION + ", which replays only its own recordings";
        source.reset();
    }
    return source;
}

// How the replay ended, on `errors`; the exit code for it.
int ReportReplay(const RunReplayer& replayer, std::ostream& errors, int exitCode) {
    if (!replayer.Difference().empty()) {
        errors << "kalogame: the replay differs from the recording at " << replayer.Difference() << std::endl;
        return kExitReplayDiffers;
    }
    errors << "kalogame: replay " << (replayer.Finished() ? "matched" : "stopped early; it had matched")
           << " " << replayer.StatesMatched() << " state checks" << std::endl;
    return exitCode;
}

// A run that the frame loop owns, with the options and the recording its game reads.
struct LiveRun {
    Options options;
    std::optional<ReplaySource> replay;
    std::unique_ptr<GameApp> game;
    int exitCode = 0;
};

// What follows the last frame: the screenshot and the replay's verdict; returns the exit code.
int FinishRun(GameApp& game, const Options& options, std::ostream& errors) {
    if (!options.screenshot.empty() && !game.WriteScreenshot(errors)) {
        return kExitCannotStart;
    }
    return game.Replayer() ? ReportReplay(*game.Replayer(), errors, game.ExitCode()) : game.ExitCode();
}

}  // namespace

int RunGame(const Options& options, std::ostream& errors, std::ostream& report) {
    std::error_code error;
    std::filesystem::create_directories(options.dataDirectory, error);
    std::error_code ignored;
    if (error || !std::filesystem::is_directory(options.dataDirectory, ignored)) {
        errors << "kalogame: cannot create the data folder " << engine::LoggedPath(options.dataDirectory)
               << ": " << (error ? error.message() : "a file of that name is in the way") << std::endl;
        return kExitCannotStart;
    }
    Options run = options;
    if (!run.screenshot.empty() && !run.frames) {
        run.frames = 1;
    }
    std::optional<ReplaySource> replay;
    if (!run.replayFile.empty()) {
        std::string fault;
        replay = LoadReplayable(run.replayFile, fault);
        if (replay) {
            fault = PrepareReplay(replay->start, run);
        }
        if (!fault.empty()) {
            // The fault quotes the recording's name and its own texts.
            errors << "kalogame: " << engine::EscapedText(fault) << std::endl;
            return kExitCannotStart;
        }
    } else if (!run.recordFile.empty() && !run.seed) {
        // A replay draws what the run drew only from the same seed.
        run.seed = std::random_device{}();
    }
    const engine::DeviceProfile* device = engine::FindDeviceProfile(run.device);
    if (device == nullptr) {
        errors << "kalogame: unknown device profile " << services::QuotedText(run.device) << std::endl;
        return kExitCannotStart;
    }
    // In a browser the frame loop goes on after this returns (engine/FrameLoop.h), so the run and what it
    // reads belong to the loop.
    auto live = std::make_shared<LiveRun>();
    live->options = std::move(run);
    live->replay = std::move(replay);
    live->game = std::make_unique<GameApp>(live->options, *device, errors, report,
                                           live->replay ? &*live->replay : nullptr);
    if (!live->game->StartError().empty()) {
        errors << "kalogame: " << engine::EscapedText(live->game->StartError()) << std::endl;
        return kExitCannotStart;
    }
    live->game->Run([live, &errors] { live->exitCode = FinishRun(*live->game, live->options, errors); });
    return live->exitCode;
}

int Main(int argc, const char* const* argv) {
    const ParseResult parsed = ParseOptions(argc, argv);
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << std::flush;
        return *parsed.exitCode;
    }
    if (parsed.options.command == Command::ValidateContent) {
        return validator::RunValidateContent(parsed.options.resourceDirectory, RegisterGameComponents,
                                             std::cout, std::cerr);
    }
    if (parsed.options.command == Command::AnalyticsReport) {
        const Options& options = parsed.options;
        const std::vector<std::filesystem::path> logs =
            options.analyticsLogs.empty()
                ? std::vector{options.dataDirectory / KaloGame::AnalyticsWrapper::kEventLogFileName}
                : options.analyticsLogs;
        return report::RunAnalyticsReport(logs, {options.analyticsPage, options.analyticsJson}, std::cout,
                                          std::cerr);
    }
    if (parsed.options.command == Command::AdsDebug) {
        return RunAdsDebug(parsed.options, std::cout, std::cerr);
    }
    if (parsed.options.command == Command::PrivacyExport) {
        return RunPrivacyExport(parsed.options, std::cout, std::cerr);
    }
    if (parsed.options.command == Command::PrivacyDelete) {
        return RunPrivacyDelete(parsed.options, std::cout, std::cerr);
    }
    return RunGame(parsed.options, std::cerr);
}

}  // namespace app
