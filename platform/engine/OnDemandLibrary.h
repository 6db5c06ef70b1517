#pragma once

#include <string>

namespace engine {

// A shared library opened the first time it is needed rather than at start-up, so that a run that never
// opens a window or a sound card does not load the window, GL and sound libraries and all they pull in.
class OnDemandLibrary {
public:
    explicit OnDemandLibrary(const char* soname) : m_soname(soname) {}
    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

    // Opens the library once, for the rest of the run; empty, or the loader's complaint naming it.
    const std::string& Open();
    // The function `name` of the opened library. A library of this soname has every function asked for,
    // so a missing one ends the run with a line naming it, as the loader itself would.
    void* Function(const char* name);

private:
    const char* m_soname;
    void* m_handle = nullptr;
    bool m_tried = false;
    std::string m_error;
};

// SDL and SDL_mixer, opened by the window and the sound card.
OnDemandLibrary& SdlLibrary();
OnDemandLibrary& MixerLibrary();

// A function of `library` with the type of the declaration `function` in its header: the header is
// included, the library not linked.
template <class Function>
Function Bound(OnDemandLibrary& library, const char* name) {
    return reinterpret_cast<Function>(library.Function(name));
}

}  // namespace engine

// Calls through these look the function up once per call site.
#define KALO_SDL(function)                                                                                   \
    ([] {                                                                                                    \
        static const auto bound = ::engine::Bound<decltype(&::function)>(::engine::SdlLibrary(), #function); \
        return bound;                                                                                        \
    }())
#define KALO_MIXER(function)                                                             \
    ([] {                                                                                \
        static const auto bound =                                                        \
            ::engine::Bound<decltype(&::function)>(::engine::MixerLibrary(), #function); \
        return bound;                                                                    \
    }())
