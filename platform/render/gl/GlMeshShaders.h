#pragma once

#include <string_view>

namespace render {

// The maximum number of floor openings one frame cuts; further ones are drawn without a cut.
inline constexpr int kMaxOpenings = 8;

// One source for the lit pass and for the shadow pass (built with SHADOW_PASS defined), so that both
// cut the same openings out of the floor. MAX_OPENINGS must be defined as kMaxOpenings. Built with
// UNTEXTURED defined it samples no texture; with PLAIN, for batches with no texture, no cut and no
// see-through colour, it discards no fragment either.
extern const std::string_view kMeshVertexShader;
extern const std::string_view kMeshFragmentShader;

}  // namespace render
