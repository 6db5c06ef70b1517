#pragma once

#include <string>
#include <string_view>

#include "platform/render/gl/GlHandles.h"

namespace render {

struct GlShaderResult {
    GlProgram program;
    // The compiler's or linker's complaint, naming the shader, when `program` is empty.
    std::string error;
};

// Compiles and links a GLSL 3.30 vertex and fragment shader; `defines` go in front of both sources.
GlShaderResult BuildShader(std::string_view name, std::string_view vertexSource,
                           std::string_view fragmentSource, std::string_view defines = {});

}  // namespace render
