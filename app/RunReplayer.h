#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/Recording.h"
#include "app/RunState.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

struct Options;

// A recording to replay: its file, read through once already, and what that found.
struct ReplaySource {
    std::filesystem::path file;
    RecordedStart start;
    int64_t frames = 0;
};

// The recording in `file` when every line of it is sound; otherwise the reason.
std::optional<ReplaySource> CheckReplaySource(const std::filesystem::path& file, std::string& error);

// Plays a recording again: the engine's clock gives the recorded readings, and each frame applies the
// recorded input in place of whatever was queued (a window's events, the autopilot's taps, the game's
// own). After every frame the state is checked where the recording checked it. The frames are read
// from the file as they are played, so that a long recording takes no more memory than a short one.
class RunReplayer {
public:
    RunReplayer(engine::Engine& engine, const ReplaySource& source);
    ~RunReplayer();
    RunReplayer(const RunReplayer&) = delete;
    RunReplayer& operator=(const RunReplayer&) = delete;

    // Call after each frame; false from the first frame whose state differs from the recording's.
    bool CheckFrame();
    // Every recorded frame has run.
    bool Finished() const;
    // "frame 610, game time 10.02 s: score 110 (recorded 120)"; empty while the replay matches.
    const std::string& Difference() const { return m_difference; }
    // The states checked so far, all matching.
    int64_t StatesMatched() const { return m_statesMatched; }

private:
    // Reads the frame the engine is starting; its clock reading, or nothing past the last frame.
    std::optional<double> NextFrame();

    engine::Engine& m_engine;
    int64_t m_frames;
    std::ifstream m_file;
    RecordingReader m_reader;
    // The frame the engine runs, once read.
    std::optional<RecordedFrame> m_frame;
    StateCheckTimer m_timer;
    std::string m_difference;
    int64_t m_statesMatched = 0;
};

// The options a replay runs with: those of the recording, in the folder `replay` inside the data folder
// (see ReplayFolder: it removes only what an earlier replay wrote), which gets a copy of the recorded
// preferences and settings files, so that the player's own store is never written. Returns the reason
// when the folder cannot be made ready.
std::string PrepareReplay(const RecordedStart& start, Options& options);

}  // namespace app
