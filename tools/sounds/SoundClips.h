#pragma once

#include <string>
#include <vector>

#include "platform/engine/Assets.h"

namespace sounds {

// One synthesised clip and the resource file it goes to, e.g. "AudioClip/Swallow.wav".
struct SoundFile {
    std::string path;
    engine::AudioClip clip;
};

// Every clip the game plays by name, 16-bit mono. The same on every run: no randomness but a fixed
// sequence, no clocks.
std::vector<SoundFile> SoundClips();

}  // namespace sounds
