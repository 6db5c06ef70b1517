#pragma once

#include <string>

#include "platform/engine/Assets.h"

namespace engine {

// The clip as a RIFF WAVE file with a plain PCM format chunk, the form DecodeWav reads back. Used by
// the sound tool to write clips and by the mixer to hand decoded clips to its own loader.
std::string EncodeWav(const AudioClip& clip);

}  // namespace engine
