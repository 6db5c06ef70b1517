#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Assets.h"

namespace engine {

// Decoders of the binary resource kinds. Each fills `out` from the file's bytes, or returns what is
// wrong with them; on failure `out` may be partly filled.
std::optional<std::string> DecodePng(std::string_view bytes, Sprite& out);
// RIFF WAVE with PCM samples of 8 or 16 bits.
std::optional<std::string> DecodeWav(std::string_view bytes, AudioClip& out);

}  // namespace engine
