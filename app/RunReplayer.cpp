/*
 * Checks a recording, sets up the options and files to replay it with, and feeds it to the engine
 * frame by frame. During the run the engine does the pulling: a tick of its clock reads the next
 * frame into m_frame, the input hook hands out that frame's events, and CheckFrame() compares the
 * state afterwards. m_difference keeps the first fault or mismatch, and once it is set
 * CheckFrame() returns false for good.
 */
#include "app/RunReplayer.h"

#include <chrono>
#include <filesystem>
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
#include "platform/engine/LoggedValue.h"
#include "platform/engine/PreferenceStore.h"

namespace app {

namespace {

// Rounded to two decimals: 10.0167 gives "10.02".
std::string GameTimeText(double seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << seconds;
    return text.str();
}

// Writes the document, when the recording has it, and returns its path; empty when it has none.
std::filesystem::path WriteDocument(const RecordedStart& start, std::string_view name,
                                    const std::filesystem::path& file, std::string& error) {
    // A name missing from the map and a name held without a text both mean that there was no such
    // file; an empty text still makes an empty file.
    const auto found = start.documents.find(name);
    if (found == start.documents.end() || !found->second) {
        return {};
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *found->second;
    // The flush brings out a failed open as well as a failed write. The path is returned even
    // then, so the caller has to look at `error`, which a success leaves alone.
    if (!out.flush()) {
        error = "cannot write " + file.string();
    }
    return file;
}

// True only when the store is persistent and took every preference.
bool StorePreferences(const std::vector<engine::StoredPreference>& preferences,
                      const std::filesystem::path& file) {
    engine::PreferenceStore store(file);
    bool stored = store.IsPersistent();
    for (const engine::StoredPreference& preference : preferences) {
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, int64_t>) {
                    // The call stands left of `&& stored`, so it is made even after an earlier one
                    // failed.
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

std::optional<ReplaySource> CheckReplaySource(const std::filesystem::path& file, std::string& error) {
    // Read twice, to check it whole and then to play it frame by frame: a pipe would be empty the second
    // time (and opening one waits for its writer).
    std::error_code ignored;
    // A file that does not exist has another type and falls through to the open below, which
    // reports it.
    if (const std::filesystem::file_type type = std::filesystem::status(file, ignored).type();
        type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket) {
        error =
            "cannot replay " + engine::LoggedPath(file) +
            ": it is a pipe, and a recording is read twice (checked, then played); save it to a file first";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the recording " + file.string();
        return std::nullopt;
    }
    RecordingCheck check = CheckRecording(in, file);
    if (!check.start) {
        error = check.error;
        return std::nullopt;
    }
    // The frame count goes along because Finished() measures the run against it.
    return ReplaySource{file, std::move(*check.start), check.frames};
}

// m_reader reads through a reference to m_file, so m_file has to be declared before it.
RunReplayer::RunReplayer(engine::Engine& engine, const ReplaySource& source)
    : m_engine(engine),
      m_frames(source.frames),
      m_file(source.file, std::ios::binary),
      m_reader(m_file, source.file) {
    // The start is already known from `source`; it is read again to move the reader on to the
    // first frame's line.
    if (!m_reader.ReadStart()) {
        m_difference = m_reader.Error();
    }
    engine.Time().SetStartWallTime(
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(source.start.startWallTime))));
    engine.ReplaceClock(std::make_unique<RecordedClock>([this] { return NextFrame(); }));
    // Relies on the clock having ticked for this frame already, as NextFrame() is what fills
    // m_frame. With no frame the queued events are still replaced, by none.
    engine.GetInput().SetFrameEventsHook([this](std::vector<engine::InputEvent>& events) {
        events = m_frame ? m_frame->input : std::vector<engine::InputEvent>{};
    });
}

// The hook captures `this`, so it must not stay in the engine's input after the replayer is gone.
RunReplayer::~RunReplayer() {
    m_engine.GetInput().SetFrameEventsHook({});
}

// Runs once per tick of the RecordedClock. Past the last frame it returns nothing, and the clock
// then keeps its last reading.
std::optional<double> RunReplayer::NextFrame() {
    m_frame = m_reader.ReadFrame();
    if (!m_reader.Error().empty() && m_difference.empty()) {
        // It was sound when the replay began: the file changed since.
        m_difference = m_reader.Error();
    }
    return m_frame ? std::optional<double>(m_frame->clock) : std::nullopt;
}

bool RunReplayer::CheckFrame() {
    if (!m_difference.empty()) {
        return false;
    }
    const std::optional<RunState> recorded = m_frame ? m_frame->state : std::nullopt;
    const double gameTime = m_engine.Time().Time();
    // Asked on every frame, before the early return, because the timer has to see each game time
    // to notice a new second.
    const bool due = m_timer.Due(gameTime);
    // The recording holds a state only on some frames. With neither side due there is nothing to
    // compare; with just one due the two runs have drifted apart in time, which counts as a
    // difference even if their scores agree.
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

// With 610 recorded frames this turns true when the frame count reaches 610; a recording of no
// frames is finished at once.
bool RunReplayer::Finished() const {
    return m_engine.Time().FrameCount() >= static_cast<uint64_t>(m_frames);
}

std::string PrepareReplay(const RecordedStart& start, Options& options) {
    const ReplayFolder replayFolder(options.dataDirectory);
    // Comes before any change to `options`, so a refusal leaves them as they were.
    if (std::string fault = replayFolder.Prepare(); !fault.empty()) {
        return fault;
    }
    const std::filesystem::path& folder = replayFolder.Path();
    options.dataDirectory = folder;
    // Set before the documents are written, since the three user documents get their paths from
    // it.
    options.configDirectory = replayFolder.UserConfig();
    options.seed = start.seed;
    options.device = start.device;
    options.country = start.country;
    options.autoplay = start.autoplay;
    options.levels = start.levels;
    options.declineOffers = start.declineOffers;
    // Shared by all six writes and looked at once after them; if several fail, the last one is
    // reported.
    std::string written;
    WriteDocument(start, kUserTuningDocument, DefaultTuningOverride(options.configDirectory), written);
    WriteDocument(start, kUserRemoteConfigDocument, DefaultRemoteConfigFile(options.configDirectory),
                  written);
    WriteDocument(start, kUserAdNetworksDocument, DefaultAdNetworksOverride(options.configDirectory),
                  written);
    // These three are passed on by path, unlike the user documents. Where the recording has none
    // the option becomes empty, so a file named in the caller's options does not slip into the
    // replay.
    options.tuningFile = WriteDocument(start, kTuningDocument, folder / "tuning.json", written);
    options.remoteConfigFile =
        WriteDocument(start, kRemoteConfigDocument, folder / "remote-config.json", written);
    options.adNetworksFile = WriteDocument(start, kAdNetworksDocument, folder / "ad-networks.json", written);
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
