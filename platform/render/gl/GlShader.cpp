/*
 * Turns a pair of GLSL sources into a linked program, or into an error text that names the shader
 * and the stage that failed. Both stages are compiled with the same preamble and defines, and
 * linking is tried only once both have compiled. Shader objects are deleted on each path, so the
 * program is what remains.
 */
#include "platform/render/gl/GlShader.h"

#include "platform/render/gl/GlApi.h"

#include <vector>

namespace render {

namespace {

std::string CompileLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator; when it is 0, one zeroed character still gives
    // a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum kind, std::string_view defines, std::string_view source, std::string& error) {
    // The defines stand before the source so that its conditionals can see them.
    const std::string text = std::string(kShaderPreamble) + std::string(defines) + std::string(source);
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log belongs to the shader object, so it is read before the deletion. The 0 returned
        // is never a valid shader name.
        error = CompileLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShaderResult BuildShader(std::string_view name, std::string_view vertexSource,
                           std::string_view fragmentSource, std::string_view defines) {
    std::string error;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, defines, vertexSource, error);
    if (vertex == 0) {
        return {GlProgram{}, std::string(name) + " vertex shader: " + error};
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return {GlProgram{}, std::string(name) + " fragment shader: " + error};
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.Get(), vertex);
    glAttachShader(program.Get(), fragment);
    glLinkProgram(program.Get());
    // GL only marks an attached shader for deletion and keeps it while the program holds it, so
    // this is valid whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // A link log longer than 1023 characters is cut to fit, with its terminator.
        std::vector<char> log(1024);
        glGetProgramInfoLog(program.Get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        return {GlProgram{}, std::string(name) + " shader does not link: " + log.data()};
    }
    return {std::move(program), {}};
}

}  // namespace render
