/*
 * Owns GL object names, so that each is deleted once, when its last holder dies. A GlHandle takes
 * its delete function as a template argument; the small wrappers give GL's deletes one common
 * signature, and each alias becomes a distinct type that cannot be passed for another. The Make
 * functions run a glGen* call through Generated. A GL context must be current when a handle is
 * made and when one that holds a name is destroyed.
 */
#pragma once

#include "platform/render/gl/GlApi.h"

#include <utility>

namespace render {

// One GL object name, deleted with its owner.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : m_name(name) {}
    ~GlHandle() {
        if (m_name != 0) {
            Delete(m_name);
        }
    }
    // The source is left with 0, which its destructor skips.
    GlHandle(GlHandle&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // The old name moves into other and is deleted when other dies; for a temporary that is
        // the end of the assignment.
        std::swap(m_name, other.m_name);
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint Get() const { return m_name; }

private:
    GLuint m_name = 0;
};

inline void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
inline void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
inline void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
inline void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
inline void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}

using GlBuffer = GlHandle<DeleteBuffer>;
using GlVertexArray = GlHandle<DeleteVertexArray>;
using GlTexture = GlHandle<DeleteTexture>;
using GlFramebuffer = GlHandle<DeleteFramebuffer>;
using GlProgram = GlHandle<DeleteProgram>;

// A fresh name from one of GL's glGen* functions, owned.
template <class Handle, class Generate>
Handle Generated(Generate generate) {
    GLuint name = 0;
    generate(1, &name);
    return Handle(name);
}

inline GlBuffer MakeBuffer() {
    return Generated<GlBuffer>(glGenBuffers);
}
inline GlVertexArray MakeVertexArray() {
    return Generated<GlVertexArray>(glGenVertexArrays);
}
inline GlTexture MakeTexture() {
    return Generated<GlTexture>(glGenTextures);
}
inline GlFramebuffer MakeFramebuffer() {
    return Generated<GlFramebuffer>(glGenFramebuffers);
}

// The draw calls of a frame, counted where they are issued.
struct DrawCounter {
    int calls = 0;
};

}  // namespace render
