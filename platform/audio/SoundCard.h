#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace engine {

struct SoundCard {
    // Null when no sound output could be opened.
    std::unique_ptr<AudioBackend> backend;
    // How sound plays, for the start-up line ("pulseaudio", "Web Audio"), or why it cannot.
    std::string description;
};

// The machine's sound output for a person playing: SDL_mixer on the desktop, Web Audio in a browser.
SoundCard OpenSoundCard();

}  // namespace engine
