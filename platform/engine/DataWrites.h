#pragma once

#include <functional>

namespace engine {

// Told after each write that reached a file of the data folder (a committed preference, an appended
// event line). Natively nobody listens; the web build copies the folder to the browser's storage then.
using DataWrittenListener = std::function<void()>;
void SetDataWrittenListener(DataWrittenListener listener);
void ReportDataWritten();

}  // namespace engine
