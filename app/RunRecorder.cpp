/*
 * Records a running game into a file that a replay can start from. Open creates the file and
 * collects the run's starting values, and the constructor then taps the engine's clock and input
 * and writes the start line. FrameDone, called once at the end of each frame, writes what those
 * taps gathered, and the destructor detaches the input hook and writes the end line. The engine
 * must outlive the recorder, since the destructor still uses it.
 */
#include "app/RunRecorder.h"

#include <chrono>
#include <iterator>
#include <utility>

#include "app/ConfigPaths.h"
#include "app/Options.h"
#include "app/RecordingClocks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"

namespace app {

namespace {

// An empty path and a file that can't be opened both give nullopt, while an empty file gives an
// empty text, so the recording keeps the two cases apart.
std::optional<std::string> FileText(const std::filesystem::path& file) {
    if (file.empty()) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

RecordedStart ReadRunStart(engine::Engine& engine, const Options& options) {
    const auto startWallTime = std::chrono::duration_cast<std::chrono::nanoseconds>(
        engine.Time().StartWallTime().time_since_epoch());
    // A run without a given seed is recorded with seed 0.
    RecordedStart start{.version = KALO_VERSION,
                        .seed = options.seed.value_or(0),
                        .device = options.device,
                        .country = options.country,
                        .startWallTime = startWallTime.count(),
                        .autoplay = options.autoplay,
                        .levels = options.levels,
                        .declineOffers = options.declineOffers,
                        .preferences = engine.GetPreferences().Values(),
                        .documents = {}};
    const std::filesystem::path& folder = options.configDirectory;
    // All six names are entered even when there is no text, because reading the recording back
    // demands every one of them.
    start.documents.emplace(kUserTuningDocument, FileText(DefaultTuningOverride(folder)));
    start.documents.emplace(kTuningDocument, FileText(options.tuningFile));
    start.documents.emplace(kUserRemoteConfigDocument, FileText(DefaultRemoteConfigFile(folder)));
    start.documents.emplace(kRemoteConfigDocument, FileText(options.remoteConfigFile));
    start.documents.emplace(kUserAdNetworksDocument, FileText(DefaultAdNetworksOverride(folder)));
    start.documents.emplace(kAdNetworksDocument, FileText(options.adNetworksFile));
    return start;
}

std::unique_ptr<RunRecorder> RunRecorder::Open(engine::Engine& engine, const Options& options,
                                               std::string& error) {
    // Truncation wipes an earlier recording of the same name as soon as the file opens.
    std::ofstream file(options.recordFile, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write the recording " + options.recordFile.string();
        return nullptr;
    }
    // ReadRunStart is evaluated as an argument, so the starting values are taken before the
    // constructor changes the engine's clock and input.
    return std::unique_ptr<RunRecorder>(
        new RunRecorder(engine, options.recordFile, std::move(file), ReadRunStart(engine, options)));
}

// m_writer keeps a reference to its stream, so it is given the member m_file and not the
// parameter, which is gone after construction.
RunRecorder::RunRecorder(engine::Engine& engine, std::filesystem::path path, std::ofstream file,
                         const RecordedStart& start)
    : m_engine(engine), m_path(std::move(path)), m_file(std::move(file)), m_writer(m_file) {
    // The engine's own clock is taken out, wrapped and put back inside the wrapper. The engine
    // then owns the wrapper, and m_clock is only a borrowed pointer for FrameDone.
    auto clock = std::make_unique<FrameReadingClock>(engine.ReplaceClock(nullptr));
    m_clock = clock.get();
    engine.ReplaceClock(std::move(clock));
    // Events are copied and left in place, so the game still gets them. They pile up in m_input
    // until FrameDone takes them.
    engine.GetInput().SetFrameEventsHook([this](std::vector<engine::InputEvent>& events) {
        m_input.insert(m_input.end(), events.begin(), events.end());
    });
    m_writer.WriteStart(start);
}

RunRecorder::~RunRecorder() {
    // The hook holds `this`, so it must be gone before the recorder is.
    m_engine.GetInput().SetFrameEventsHook({});
    m_writer.WriteEnd();
    // Tested after WriteEnd has flushed, so failures of buffered writes show too; a destructor has
    // no result to return, hence the log.
    if (!m_file) {
        engine::Log::Error("could not write all of the recording " + m_path.string() + " (disk full?)");
    }
}

void RunRecorder::FrameDone() {
    // The clock still holds the reading of the frame's last Tick, the same value the frame loop
    // saw. The exchange hands over the events and leaves m_input empty for the next frame.
    RecordedFrame frame{
        .clock = m_clock->Seconds(), .input = std::exchange(m_input, {}), .state = std::nullopt};
    if (m_timer.Due(m_engine.Time().Time())) {
        frame.state = ReadRunState(m_engine);
    }
    m_writer.WriteFrame(frame);
}

}  // namespace app
