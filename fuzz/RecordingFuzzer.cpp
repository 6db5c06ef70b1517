// libFuzzer target: the recording reader on any bytes, as `--replay` reads a file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const app::RecordingLoad load = app::ReadRecording(in, "fuzzed.rec");
    // A recording or the reason it is none, never both and never neither.
    if (load.recording.has_value() == !load.error.empty()) {
        __builtin_trap();
    }
    if (!load.recording) {
        return 0;
    }
    // What was read writes back to a recording that reads the same.
    std::stringstream written;
    app::RecordingWriter writer(written);
    writer.WriteStart(load.recording->start);
    for (const app::RecordedFrame& frame : load.recording->frames) {
        writer.WriteFrame(frame);
    }
    writer.WriteEnd();
    const app::RecordingLoad again = app::ReadRecording(written, "rewritten.rec");
    if (!again.recording || !(*again.recording == *load.recording)) {
        __builtin_trap();
    }
    return 0;
}
