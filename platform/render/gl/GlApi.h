#pragma once

// The GL functions: through libepoxy for the desktop's OpenGL 3.3 core, from Emscripten's OpenGL ES 3.0
// (WebGL 2) on a web page. The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string_view>

namespace render {

// The first line of every shader: GLSL 3.30 core, or GLSL ES 3.00 with the precision that ES asks for.
#ifdef __EMSCRIPTEN__
inline constexpr std::string_view kShaderPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
#else
inline constexpr std::string_view kShaderPreamble = "#version 330 core\n";
#endif

}  // namespace render
