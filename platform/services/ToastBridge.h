#pragma once

#include <string>
#include <string_view>

#include "platform/services/RecentRecords.h"

namespace services {

enum class ToastLength { Short, Long };

struct Toast {
    std::string text;
    ToastLength length;

    bool operator==(const Toast&) const = default;
};

// Stand-in for the phone's toast: a short message over the game. Here it is written to the log as
// "toast: <text>" and kept for tests and the debug overlay. Called on the UI thread (see UiThread).
class ToastBridge {
public:
    void Show(std::string_view text, ToastLength length);
    const RecentRecords<Toast>& Shown() const { return m_shown; }

private:
    RecentRecords<Toast> m_shown;
};

}  // namespace services
