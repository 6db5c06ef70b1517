#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Recording.h"
#include "app/RunState.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

struct Options;
class FrameReadingClock;

// Writes a run as it goes to a --record file: its start, then every frame's clock reading and the input
// applied in it, from whatever queued it (the window, the autopilot, the game itself), and once per
// second of game time the state. Made before the scene, so that it sees the preferences as the game
// will read them.
class RunRecorder {
public:
    // Null, with the reason in `error`, when the file cannot be written.
    static std::unique_ptr<RunRecorder> Open(engine::Engine& engine, const Options& options,
                                             std::string& error);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Call after each frame.
    void FrameDone();

private:
    RunRecorder(engine::Engine& engine, std::filesystem::path path, std::ofstream file,
                const RecordedStart& start);

    engine::Engine& m_engine;
    std::filesystem::path m_path;
    std::ofstream m_file;
    RecordingWriter m_writer;
    FrameReadingClock* m_clock;
    std::vector<engine::InputEvent> m_input;
    StateCheckTimer m_timer;
};

// What `options` start a run from, as a recording keeps it: the settings files' texts and the preferences
// in `engine`'s store. The run must have a seed.
RecordedStart ReadRunStart(engine::Engine& engine, const Options& options);

}  // namespace app
