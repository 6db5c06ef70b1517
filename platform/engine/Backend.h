#pragma once

namespace engine {

class Input;

// What the frame loop needs from the machine it runs on: a window, or nothing at all.
class Backend {
public:
    virtual ~Backend() = default;
    // Queues this frame's input events; false once the user asked to quit.
    virtual bool PollEvents(Input& input) = 0;
    // Shows the frame that the render systems drew.
    virtual void Present() = 0;
};

class HeadlessBackend final : public Backend {
public:
    bool PollEvents(Input& /*input*/) override { return true; }
    void Present() override {}
};

}  // namespace engine
