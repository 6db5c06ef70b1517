#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// Reads a recording a line at a time, so that a replay holds only the frame it plays: no line longer
// than engine::kMaxJsonLineBytes, no nesting deeper than engine::kMaxJsonDepth, no key it does not know
// and no number out of its range is taken. Each fault names the file, the line and the field.
class RecordingReader {
public:
    RecordingReader(std::istream& in, std::filesystem::path name) : m_in(in), m_name(std::move(name)) {}

    // The first line; nothing, with the reason in Error(), when it is no recording's start.
    std::optional<RecordedStart> ReadStart();
    // The next frame; nothing once the end line has been read (Error() empty), or at a fault.
    std::optional<RecordedFrame> ReadFrame();
    // Empty while every line read is sound.
    const std::string& Error() const { return m_error; }
    int64_t FramesRead() const { return m_frames; }

private:
    // The next line, as a JSON object, in `line`; false at a fault or when no line is left.
    bool NextLine(nlohmann::json& line);
    void Fail(std::string_view fault);

    std::istream& m_in;
    std::filesystem::path m_name;
    // Kept from line to line, so that its buffer is.
    std::string m_text;
    int64_t m_line = 0;
    int64_t m_frames = 0;
    bool m_ended = false;
    std::string m_error;
};

// The whole recording, frames and all.
RecordingLoad ReadRecording(std::istream& in, const std::filesystem::path& name);

// A recording read through to its end line without keeping its frames.
struct RecordingCheck {
    std::optional<RecordedStart> start;
    int64_t frames = 0;
    std::string error;
};
RecordingCheck CheckRecording(std::istream& in, const std::filesystem::path& name);

}  // namespace app
