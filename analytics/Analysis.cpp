#include "analytics/Analysis.h"

#include "analytics/AppEventsWrapper.h"
#include "core/Game.h"
#include "core/SingleInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace KaloGame {

engine::Handle<Analysis> Analysis::Instance;

void Analysis::Awake() {
    if (!ClaimSingleInstance(*this, Instance)) {
        return;
    }
    Init();
}

void Analysis::Init() {
    list.push_back(std::make_unique<AppEventsWrapper>());
    for (const auto& reporter : list) {
        reporter->Init();
    }
    // The SDKs finish starting later; the reporters are started, and that is what the flag says.
    Game::SetIsAnalysisInited(true);
}

}  // namespace KaloGame
