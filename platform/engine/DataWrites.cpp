/*
 * Holds the one process-wide listener and calls it, if one is set, on each reported write.
 */
#include "platform/engine/DataWrites.h"

#include <utility>

namespace engine {

namespace {
DataWrittenListener& Listener() {
    // Constructed on the first call, so it exists whichever code asks first.
    static DataWrittenListener listener;
    return listener;
}
}  // namespace

void SetDataWrittenListener(DataWrittenListener listener) {
    Listener() = std::move(listener);
}

void ReportDataWritten() {
    if (Listener()) {
        Listener()();
    }
}

}  // namespace engine
