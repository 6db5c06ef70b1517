#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <utility>

#include "app/GameApp.h"
#include "app/HeadlessGameTest.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "support/PixelBox.h"

namespace apptest {

// The real game drawn by the GL renderer in a window on a display of its own, as a screenshot run
// draws it (on the virtual clock); a test skips only when no display can be had.
class DrawnGameTest : public HeadlessGameTest {
protected:
    // Enough for the autopilot to win level 1 from the title, with room to spare.
    static constexpr int64_t kFrameLimit = 90 * 60;

    app::Options DrawnOptions() const {
        app::Options options = HeadlessOptions(kFrameLimit);
        options.headless = false;
        options.screenshot = folder.Path() / "frame.png";
        return options;
    }

    render::Image Draw(app::GameApp& game) {
        game.GetRenderer().CaptureNextFrame();
        game.GetEngine().RunFrame();
        std::optional<render::Image> image = game.GetRenderer().TakeCapture();
        return image ? std::move(*image) : render::Image{};
    }

    testsupport::PixelBox BoxOf(app::GameApp& game, const engine::SceneObject& object,
                                const render::Image& image) {
        return testsupport::BoxOf(object, image, game.GetEngine().GetScreen());
    }

    std::ostringstream report;
};

}  // namespace apptest
