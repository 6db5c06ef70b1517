#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "core/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiRect.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace apptest {

// The real program run headless on the committed content, in a fresh data folder.
class HeadlessGameTest : public ::testing::Test {
protected:
    app::Options HeadlessOptions(int64_t frames) const {
        app::Options options;
        options.headless = true;
        options.frames = frames;
        options.dataDirectory = folder.Path();
        options.resourceDirectory = KALO_SOURCE_RESOURCES;
        return options;
    }

    // A press and a release on the middle of `object`, where it is drawn, a frame each.
    static void Click(app::GameApp& game, const engine::SceneObject& object) {
        const engine::Vector2 middle = engine::UiRect::PixelRectOf(object)->Center();
        game.GetEngine().GetInput().QueuePointerDown(middle);
        game.GetEngine().RunFrame();
        game.GetEngine().GetInput().QueuePointerUp(middle);
        game.GetEngine().RunFrame();
    }

    // Every event of the data folder's analytics log, in order.
    std::vector<nlohmann::json> LoggedEvents() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(folder.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    testsupport::TempFolder folder;
    testsupport::TempFolder userConfig{"kalo-config-home"};
    // The user's own tuning override stays out of the tests.
    testsupport::ScopedEnvironment configHome{"XDG_CONFIG_HOME", userConfig.Path().string()};
    // A game before this one in the process leaves network U's placements bound to its engine.
    std::ostringstream notices;
};

}  // namespace apptest
