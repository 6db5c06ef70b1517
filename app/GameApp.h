#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/AppLog.h"
#include "app/MainScene.h"
#include "app/Options.h"
#include "app/StopSignal.h"
#include "autopilot/Autopilot.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualDisplay.h"

namespace render {
class GlWindowBackend;
}  // namespace render

namespace app {

struct ReplaySource;
class RunRecorder;
class RunReplayer;

// One run of the game: the log, the engine, and the window unless the run is headless or there is no
// display to open one on.
class GameApp {
public:
    // `notices` gets the one line that says a window could not be opened; `report` the autopilot's lines.
    // With `replay` the run plays that recording, which must outlive the game, instead of taking input.
    GameApp(const Options& options, const engine::DeviceProfile& device, std::ostream& notices,
            std::ostream& report = std::cout, const ReplaySource* replay = nullptr);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Why the game cannot run (no renderer, no screen for a screenshot); empty when it can.
    const std::string& StartError() const { return m_startError; }
    engine::Engine& GetEngine() { return *m_engine; }
    // The GL renderer in a window, else the null one.
    render::Renderer& GetRenderer() { return *m_renderer; }
    bool HasWindow() const { return m_hasWindow; }

    // Runs frames until the window is closed, Escape is pressed, the game asks to quit, a stop signal
    // arrives, the frame limit is reached, the autopilot is done, or a replay ends or differs from its
    // recording; then `stopped`. Returns the number of frames run: in a browser, where the frames go on
    // after it returns (engine/FrameLoop.h), those run so far.
    int64_t Run(std::function<void()> stopped = {});
    // The process exit code: the autopilot's, else 0.
    int ExitCode() const;
    // Writes the last frame to the --screenshot file; false, with the reason on `errors`, when it cannot.
    bool WriteScreenshot(std::ostream& errors);
    // A replay's verdict: null when this run is no replay.
    const RunReplayer* Replayer() const { return m_replayer.get(); }

private:
    // The steps of start-up, in order; a step that cannot be taken says why in m_startError.
    // The window, unless the run is headless; none, with a notice and the autopilot on, when no display
    // can show one.
    std::unique_ptr<render::GlWindowBackend> OpenWindow(const engine::DeviceProfile& device,
                                                        std::ostream& notices, bool replaying);
    // The engine, on a virtual clock unless a window paces it, with the null renderer.
    void MakeEngine(const engine::DeviceProfile& device, bool windowed);
    // The window as the engine's backend, with sound, the GL renderer and the browser for links; returns
    // how the run shows and sounds, for the start-up line.
    std::string AttachWindow(std::unique_ptr<render::GlWindowBackend> window);
    // The replayer or the recorder on the engine's input and clock; false when the recording cannot open.
    bool HookRecording(const ReplaySource* replay);
    // The run's seed, then the main scene.
    void BuildScene();
    void StartAutopilot(std::ostream& report);

    // One frame, with the autopilot's, the recorder's and the replay's part; false once the run stops.
    bool RunFrame();
    // Why the run stops before the next frame; empty while it goes on.
    std::string_view StopReason() const;

    Options m_options;
    AppLog m_log;
    StopSignal m_stopSignal;
    // Outlives the engine, whose window is on it.
    std::unique_ptr<render::VirtualDisplay> m_virtualDisplay;
    std::unique_ptr<engine::Engine> m_engine;
    // Declared after the engine: it goes first.
    std::unique_ptr<render::Renderer> m_renderer;
    // Declared after the engine: it goes first.
    std::unique_ptr<MainScene> m_scene;
    std::unique_ptr<autopilot::Autopilot> m_autopilot;
    // Declared after the engine, whose input and clock they hook: they go first.
    std::unique_ptr<RunRecorder> m_recorder;
    std::unique_ptr<RunReplayer> m_replayer;
    bool m_hasWindow = false;
    std::string m_startError;
    int64_t m_frames = 0;
    std::string_view m_stopReason;
};

// Prepares the data folder and runs the game; returns the process exit code. Problems that stop the
// run before it starts are written to `errors`; the autopilot's lines to `report`.
int RunGame(const Options& options, std::ostream& errors, std::ostream& report = std::cout);

// The whole program: the command line, then the game.
int Main(int argc, const char* const* argv);

}  // namespace app
