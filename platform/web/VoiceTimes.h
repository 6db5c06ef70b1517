#pragma once

#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace web {

// Which voices still sound, told by the clock rather than by the browser: a one-shot ends its clip's
// length after it started, a loop runs until stopped. The browser's "ended" comes asynchronously, while
// the game asks every frame; and a context the page has not been allowed to start yet plays nothing but
// must not keep sounds "playing" for ever. Times are seconds.
class VoiceTimes {
public:
    void Started(engine::AudioVoice voice, double now, double lengthSeconds, bool loop);
    void Stopped(engine::AudioVoice voice);
    bool IsPlaying(engine::AudioVoice voice, double now) const;
    // Voices still remembered; ended one-shots are forgotten as new voices start.
    size_t Count() const { return m_ends.size(); }

private:
    struct Voice {
        double end;
        bool loop;
    };

    std::unordered_map<engine::AudioVoice, Voice> m_ends;
};

}  // namespace web
