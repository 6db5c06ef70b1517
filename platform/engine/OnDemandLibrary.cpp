/*
 * Loads a shared library on first use and remembers the outcome, so a failed load is not tried
 * again. An empty m_error stands for success, and Function relies on this before it uses m_handle.
 * Nothing here closes a library, so the pointers found in it can be kept.
 */
#include "platform/engine/OnDemandLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

const std::string& OnDemandLibrary::Open() {
    if (!m_tried) {
        m_tried = true;
        // Lazy binding: of the library's many functions the game calls a few dozen.
        m_handle = dlopen(m_soname, RTLD_LAZY | RTLD_LOCAL);
        if (m_handle == nullptr) {
            // dlerror clears its message when read, so it is called once and the result kept.
            const char* reason = dlerror();
            m_error =
                "cannot load " + std::string(m_soname) + ": " + (reason != nullptr ? reason : "unknown");
        }
    }
    return m_error;
}

void* OnDemandLibrary::Function(const char* name) {
    void* function = Open().empty() ? dlsym(m_handle, name) : nullptr;
    if (function == nullptr) {
        std::fprintf(stderr, "kalogame: %s has no function %s (%s)\n", m_soname, name,
                     m_error.empty() ? "wrong version" : m_error.c_str());
        std::abort();
    }
    return function;
}

OnDemandLibrary& SdlLibrary() {
    static OnDemandLibrary library("libSDL2-2.0.so.0");
    return library;
}

OnDemandLibrary& MixerLibrary() {
    static OnDemandLibrary library("libSDL2_mixer-2.0.so.0");
    return library;
}

}  // namespace engine
