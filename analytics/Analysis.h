#pragma once

#include <memory>
#include <vector>

#include "analytics/IAnalysis.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace KaloGame {

// Starts the app's analytics reporters at app start, then tells the service locator analytics is up.
class Analysis final : public engine::Component {
public:
    static engine::Handle<Analysis> Instance;

    // The reporters, in start order.
    std::vector<std::unique_ptr<IAnalysis>> list;

    void Init();

protected:
    void Awake() override;
};

}  // namespace KaloGame
