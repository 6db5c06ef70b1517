#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunState.h"
#include "platform/engine/Input.h"
#include "platform/engine/PreferenceStore.h"

namespace app {

// The format's own version: a file of any other is refused. docs/RECORDING.md describes it.
inline constexpr int kRecordingFormatVersion = 1;

// Everything a run starts from that a replay has to start from too.
struct RecordedStart {
    // The program's version that made the recording.
    std::string version;
    uint32_t seed = 0;
    std::string device;
    std::optional<std::string> country;
    // The local time at the first frame, in nanoseconds since 1970.
    int64_t startWallTime = 0;
    bool autoplay = false;
    int levels = 1;
    bool declineOffers = false;
    // The stored preferences as the run read them.
    std::vector<engine::StoredPreference> preferences;
    // The settings files in force, by the names in RecordedDocuments(); absent for a file that was not
    // there.
    std::map<std::string, std::optional<std::string>, std::less<>> documents;

    bool operator==(const RecordedStart&) const = default;
};

// One frame: the real-time clock's reading, the input applied at its start, and every second of game
// time the state at its end.
struct RecordedFrame {
    double clock = 0.0;
    std::vector<engine::InputEvent> input;
    std::optional<RunState> state;

    bool operator==(const RecordedFrame&) const = default;
};

struct Recording {
    RecordedStart start;
    std::vector<RecordedFrame> frames;

    bool operator==(const Recording&) const = default;
};

// The names of the settings documents a recording carries.
inline constexpr std::string_view kUserTuningDocument = "user tuning";
inline constexpr std::string_view kTuningDocument = "tuning";
inline constexpr std::string_view kUserRemoteConfigDocument = "user remote config";
inline constexpr std::string_view kRemoteConfigDocument = "remote config";
inline constexpr std::string_view kUserAdNetworksDocument = "user ad networks";
inline constexpr std::string_view kAdNetworksDocument = "ad networks";

// JSON lines: the start, one line per frame, and an end line, so that a file cut short is told from a
// whole one. Each line is written as it is known, so the frames need not be held in memory.
class RecordingWriter {
public:
    explicit RecordingWriter(std::ostream& out) : m_out(out) {}
    void WriteStart(const RecordedStart& start);
    void WriteFrame(const RecordedFrame& frame);
    void WriteEnd();

private:
    std::ostream& m_out;
    int64_t m_frames = 0;
};

struct RecordingLoad {
    std::optional<Recording> recording;
    // Names the file and, where there is one, the line and the field at fault.
    std::string error;
};

RecordingLoad ReadRecording(std::istream& in, const std::filesystem::path& name);
RecordingLoad LoadRecording(const std::filesystem::path& file);

}  // namespace app
