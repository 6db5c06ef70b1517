#pragma once

#include "analytics/IAnalysis.h"

namespace KaloGame {

// Starts the social SDK's app-events reporting (installs and app activations).
class AppEventsWrapper final : public IAnalysis {
public:
    // Never throws: an SDK that throws is logged as a warning and start-up goes on.
    void Init() override;

    // The SDK's callbacks. They hold nothing of this reporter, so the SDK may call them whenever it
    // completes, whatever became of the reporter by then.
    static void SdkInitCallback();
    static void OnHideGame(bool isGameShown);
};

}  // namespace KaloGame
