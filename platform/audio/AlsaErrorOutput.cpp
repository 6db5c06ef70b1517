#include "platform/audio/AlsaErrorOutput.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

namespace {

// The soname SDL opens, so that both reach the one copy of the library and its one error handler.
constexpr const char* kAlsaLibrary = "libasound.so.2";

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler, declared here: the library is SDL's to
// load, so the game neither includes nor links it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

extern "C" void LogAlsaError(const char* file, int line, const char* function, int /*err*/, const char* fmt,
                             ...) {
    char message[512];
    va_list arguments;
    va_start(arguments, fmt);
    std::vsnprintf(message, sizeof message, fmt, arguments);
    va_end(arguments);
    const auto text = [](const char* part) { return std::string(part != nullptr ? part : "?"); };
    Log::Info("ALSA: " + std::string(message) + " (" + text(file) + ":" + std::to_string(line) + ", " +
              text(function) + ")");
}

}  // namespace

void RouteAlsaErrorsToLog() {
    // Kept loaded for the rest of the run: the handler must outlive every use SDL makes of the library.
    static void* const library = dlopen(kAlsaLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        return;
    }
    if (auto setHandler =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
        setHandler(&LogAlsaError);
    }
}

}  // namespace engine
