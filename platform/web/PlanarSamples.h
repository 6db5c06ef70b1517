#pragma once

#include <vector>

#include "platform/engine/Assets.h"

namespace web {

// A clip's 8- or 16-bit PCM as floats in [-1, 1], one channel after another (all of the first
// channel's frames, then the second's), as a Web Audio buffer takes them. Empty for any other format.
std::vector<float> PlanarSamples(const engine::AudioClip& clip);

}  // namespace web
