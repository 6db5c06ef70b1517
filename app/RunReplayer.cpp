#include "app/RunReplayer.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>
#include <variant>
#include <vector>

#include "app/ConfigPaths.h"
#include "app/Options.h"
#include "app/RecordingClocks.h"
#include "app/ReplayFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"

namespace app {

namespace {

std::vector<double> ClockReadings(const Recording& recording) {
    std::vector<double> readings;
    readings.reserve(recording.frames.size());
    for (const RecordedFrame& frame : recording.frames) {
        readings.push_back(frame.clock);
    }
    return readings;
}

std::string GameTimeText(double seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << seconds;
    return text.str();
}

// Writes the document, when the recording has it, and returns its path; empty when it has none.
std::filesystem::path WriteDocument(const Recording& recording, std::string_view name,
                                    const std::filesystem::path& file, std::string& error) {
    const auto found = recording.start.documents.find(name);
    if (found == recording.start.documents.end() || !found->second) {
        return {};
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *found->second;
    if (!out.flush()) {
        error = "cannot write " + file.string();
    }
    return file;
}

bool StorePreferences(const std::vector<engine::StoredPreference>& preferences,
                      const std::filesystem::path& file) {
    engine::PreferenceStore store(file);
    bool stored = store.IsPersistent();
    for (const engine::StoredPreference& preference : preferences) {
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, int64_t>) {
                    stored = store.SetInt(preference.key, static_cast<int>(value)) && stored;
                } else if constexpr (std::is_same_v<Value, double>) {
                    stored = store.SetFloat(preference.key, static_cast<float>(value)) && stored;
                } else {
                    stored = store.SetString(preference.key, value) && stored;
                }
            },
            preference.value);
    }
    return stored;
}

}  // namespace

RunReplayer::RunReplayer(engine::Engine& engine, const Recording& recording)
    : m_engine(engine), m_recording(recording) {
    engine.Time().SetStartWallTime(
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(recording.start.startWallTime))));
    engine.ReplaceClock(std::make_unique<RecordedClock>(ClockReadings(recording)));
    engine.GetInput().SetFrameEventsHook([this](std::vector<engine::InputEvent>& events) {
        const RecordedFrame* frame = CurrentFrame();
        events = frame ? frame->input : std::vector<engine::InputEvent>{};
    });
}

RunReplayer::~RunReplayer() {
    m_engine.GetInput().SetFrameEventsHook({});
}

const RecordedFrame* RunReplayer::CurrentFrame() const {
    const uint64_t frame = m_engine.Time().FrameCount();
    return frame >= 1 && frame <= m_recording.frames.size() ? &m_recording.frames[frame - 1] : nullptr;
}

bool RunReplayer::CheckFrame() {
    if (!m_difference.empty()) {
        return false;
    }
    const RecordedFrame* frame = CurrentFrame();
    const std::optional<RunState> recorded = frame ? frame->state : std::nullopt;
    const double gameTime = m_engine.Time().Time();
    const bool due = m_timer.Due(gameTime);
    if (!due && !recorded) {
        return true;
    }
    const std::string where = "frame " + std::to_string(m_engine.Time().FrameCount()) + ", game time " +
                              GameTimeText(gameTime) + " s: ";
    if (!recorded) {
        m_difference = where + "the replay reached a new second of game time where the recording did not";
    } else if (!due) {
        m_difference = where + "the recording reached second " + GameTimeText(recorded->gameTime) +
                       " of game time here, the replay did not";
    } else if (const RunState replayed = ReadRunState(m_engine); replayed != *recorded) {
        m_difference = where + DescribeDifference(*recorded, replayed);
    } else {
        ++m_statesMatched;
    }
    return m_difference.empty();
}

bool RunReplayer::Finished() const {
    return m_engine.Time().FrameCount() >= m_recording.frames.size();
}

std::string PrepareReplay(const Recording& recording, Options& options) {
    const ReplayFolder replayFolder(options.dataDirectory);
    if (std::string fault = replayFolder.Prepare(); !fault.empty()) {
        return fault;
    }
    const std::filesystem::path& folder = replayFolder.Path();
    const RecordedStart& start = recording.start;
    options.dataDirectory = folder;
    options.configDirectory = replayFolder.UserConfig();
    options.seed = start.seed;
    options.device = start.device;
    options.country = start.country;
    options.autoplay = start.autoplay;
    options.levels = start.levels;
    options.declineOffers = start.declineOffers;
    std::string written;
    WriteDocument(recording, kUserTuningDocument, DefaultTuningOverride(options.configDirectory), written);
    WriteDocument(recording, kUserRemoteConfigDocument, DefaultRemoteConfigFile(options.configDirectory),
                  written);
    WriteDocument(recording, kUserAdNetworksDocument, DefaultAdNetworksOverride(options.configDirectory),
                  written);
    options.tuningFile = WriteDocument(recording, kTuningDocument, folder / "tuning.json", written);
    options.remoteConfigFile =
        WriteDocument(recording, kRemoteConfigDocument, folder / "remote-config.json", written);
    options.adNetworksFile =
        WriteDocument(recording, kAdNetworksDocument, folder / "ad-networks.json", written);
    if (!written.empty()) {
        return written;
    }
    const std::filesystem::path store = folder / engine::PreferenceStore::kFileName;
    if (!StorePreferences(start.preferences, store)) {
        return "cannot store the recorded preferences in " + store.string();
    }
    return {};
}

}  // namespace app
