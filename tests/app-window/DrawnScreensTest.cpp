#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "app/GameApp.h"
#include "app/HeadlessGameTest.h"
#include "gameplay/BombBlast.h"
#include "gameplay/GamePlay.h"
#include "gameplay/StageBottom.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"
#include "platform/physics/RigidBody.h"
#include "support/PixelBox.h"
#include "ui/GameScreen.h"
#include "ui/SkinReward.h"

namespace {

using engine::Color;
using KaloGame::GamePlay;

// Enough for the autopilot to win level 1 from the title, with room to spare.
constexpr int64_t kFrameLimit = 90 * 60;

bool LooksLikeBarFill(Color pixel) {
    return pixel.r > 0.8f && pixel.g > 0.55f && pixel.g < 0.9f && pixel.b < 0.4f;
}

bool LooksLikeGreenButton(Color pixel) {
    return pixel.g > 0.6f && pixel.r < 0.4f && pixel.b < 0.5f;
}

// The real game drawn by the GL renderer in a window on a display of its own, as a screenshot run
// draws it; skipped only when no display can be had.
class DrawnScreensTest : public apptest::HeadlessGameTest {
protected:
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

TEST_F(DrawnScreensTest, ProgressBarFillFollowsSetProgresss) {
    app::GameApp game(DrawnOptions(), engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    GamePlay& flow = *GamePlay::Instance;
    game.GetEngine().RunFrames(2);
    flow.ResetStage(false);
    flow.EnterGameState();
    const engine::SceneObject& bar = flow.GameScreen->ProgressBar->Object();
    for (const float progress : {0.0f, 0.3f, 0.75f, 1.0f, 1.7f}) {
        SCOPED_TRACE("progress " + std::to_string(progress));
        flow.GameScreen->SetProgresss(progress);
        const render::Image frame = Draw(game);
        ASSERT_GT(frame.width, 0);
        const testsupport::PixelBox box = BoxOf(game, bar, frame);
        const int row = (box.top + box.bottom) / 2;
        int filled = 0;
        for (int x = box.left; x < box.right; ++x) {
            filled += LooksLikeBarFill(frame.At(x, row)) ? 1 : 0;
        }
        const float shown = std::min(progress, 1.0f);
        EXPECT_NEAR(filled, shown * static_cast<float>(box.right - box.left), 3.0f);
    }
}

// Bright fire colours that neither the floor, the sky nor the level's cubes come near.
bool LooksLikeBlast(Color pixel) {
    return pixel.r > 0.9f && pixel.g > 0.4f && pixel.b < 0.75f && pixel.r - pixel.b > 0.3f;
}

int BlastPixelsAround(const render::Image& frame, engine::Vector3 screenPoint, float screenHeight) {
    const float scale = static_cast<float>(frame.height) / screenHeight;
    const int cx = static_cast<int>(screenPoint.x * scale);
    const int cy = frame.height - static_cast<int>(screenPoint.y * scale);
    const int reach = frame.height / 8;
    int count = 0;
    for (int y = std::max(0, cy - reach); y < std::min(frame.height, cy + reach); ++y) {
        for (int x = std::max(0, cx - reach); x < std::min(frame.width, cx + reach); ++x) {
            count += LooksLikeBlast(frame.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(DrawnScreensTest, ASwallowedBombBlowsUpOverTheHole) {
    app::GameApp game(DrawnOptions(), engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    GamePlay& flow = *GamePlay::Instance;
    game.GetEngine().RunFrames(2);
    flow.Play();
    game.GetEngine().RunFrames(2);
    const engine::Vector3 hole =
        engine::Camera::Main()->WorldToScreenPoint(flow.Hole->GetTransform().Position());
    const auto screenHeight = static_cast<float>(game.GetEngine().GetScreen().Height());

    const render::Image before = Draw(game);
    ASSERT_GT(before.width, 0);
    const int calm = BlastPixelsAround(before, hole, screenHeight);
    flow.StageBottom->Blast->Explode();
    game.GetEngine().RunFrames(3);
    const render::Image blast = Draw(game);
    ASSERT_TRUE(render::WritePng(folder.Path() / "blast.png", blast).empty());
    const int blasting = BlastPixelsAround(blast, hole, screenHeight);
    // A fireball of a fair part of the box round the hole, where before there was next to none.
    EXPECT_LT(calm, 50) << "before the blast";
    EXPECT_GT(blasting, calm + 1500) << "the blast, in " << (folder.Path() / "blast.png").string();

    game.GetEngine().RunFrames(120);
    EXPECT_LT(BlastPixelsAround(Draw(game), hole, screenHeight), 50) << "the blast has cleared away";
}

// The hand's white skin and its dark outline, inside the hand's rect.
struct HandPixels {
    int skin = 0;
    int outline = 0;
};

HandPixels HandPixelsIn(const render::Image& frame, const testsupport::PixelBox& box) {
    HandPixels found;
    for (int y = std::max(0, box.top); y < std::min(frame.height, box.bottom); ++y) {
        for (int x = std::max(0, box.left); x < std::min(frame.width, box.right); ++x) {
            const Color pixel = frame.At(x, y);
            found.skin += pixel.r > 0.95f && pixel.g > 0.95f && pixel.b > 0.95f ? 1 : 0;
            found.outline += pixel.r < 0.25f && pixel.g < 0.25f && pixel.b < 0.3f ? 1 : 0;
        }
    }
    return found;
}

TEST_F(DrawnScreensTest, LevelOneShowsTheDragHandUntilTheFirstDrag) {
    app::GameApp game(DrawnOptions(), engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    engine::Engine& engine = game.GetEngine();
    engine.RunFrames(2);
    GamePlay::Instance->Play();
    engine.RunFrames(20);
    const engine::SceneObject* hand = engine.GetScene().FindObject("DragHand");
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->ActiveInHierarchy());

    const render::Image hinted = Draw(game);
    ASSERT_GT(hinted.width, 0);
    ASSERT_TRUE(render::WritePng(folder.Path() / "hint.png", hinted).empty());
    const testsupport::PixelBox box = BoxOf(game, *hand, hinted);
    const int area = (box.right - box.left) * (box.bottom - box.top);
    const HandPixels shown = HandPixelsIn(hinted, box);
    // A white hand with its outline fills a fair part of its square.
    EXPECT_GT(shown.skin, area / 8) << (folder.Path() / "hint.png").string();
    EXPECT_GT(shown.outline, area / 40);

    const engine::Vector2 middle{engine.GetScreen().Width() * 0.5f, engine.GetScreen().Height() * 0.5f};
    engine.GetInput().QueuePointerDown(middle);
    engine.RunFrames(1);
    engine.GetInput().QueuePointerMove(middle + engine::Vector2{80.0f, 0.0f});
    engine.RunFrames(1);
    engine.GetInput().QueuePointerUp(middle + engine::Vector2{80.0f, 0.0f});
    engine.RunFrames(1);
    const HandPixels gone = HandPixelsIn(Draw(game), box);
    EXPECT_LT(gone.skin, shown.skin / 10);
    EXPECT_LT(gone.outline, shown.outline / 4);
}

TEST_F(DrawnScreensTest, SuccessScreenAppearsAfterAWonLevel) {
    app::Options options = DrawnOptions();
    options.autoplay = true;
    options.levels = 1;
    app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    const engine::SceneObject* next = game.GetEngine().GetScene().FindObject("NextButton");
    ASSERT_NE(next, nullptr);
    const auto nextButtonShown = [&](const render::Image& frame) {
        const testsupport::PixelBox box = BoxOf(game, *next, frame);
        // Left of the label, inside the button.
        return LooksLikeGreenButton(
            frame.At(box.left + (box.right - box.left) / 8, (box.top + box.bottom) / 2));
    };

    const render::Image title = Draw(game);
    ASSERT_GT(title.width, 0);
    EXPECT_FALSE(nextButtonShown(title));

    game.Run();
    ASSERT_EQ(GamePlay::Instance->GameState, KaloGame::KaloGameState::Result) << report.str();
    std::optional<render::Image> last = game.GetRenderer().TakeCapture();
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(nextButtonShown(*last));
}

TEST_F(DrawnScreensTest, SkinOfferShowsItsIconAndItsCancelButtonTwoSecondsLater) {
    engine::PreferenceStore(folder.Path() / "prefs.db").SetInt("LevelNum", 3);
    app::Options options = DrawnOptions();
    options.autoplay = true;
    options.levels = 1;
    app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    game.Run();
    engine::Scene& scene = game.GetEngine().GetScene();
    const engine::SceneObject* root = scene.FindObject("SkinReward");
    ASSERT_NE(root, nullptr) << report.str();
    const KaloGame::SkinReward& offer = *root->GetComponent<KaloGame::SkinReward>();
    const auto& sprite = offer.Icon->GetSprite();
    ASSERT_NE(sprite, nullptr);
    // The sprite's middle pixel, opaque, as the icon's middle should show it.
    const size_t middle = 4 * (static_cast<size_t>(sprite->height / 2) * sprite->width + sprite->width / 2);
    ASSERT_EQ(sprite->pixels[middle + 3], 255);
    const Color expected{sprite->pixels[middle] / 255.0f, sprite->pixels[middle + 1] / 255.0f,
                         sprite->pixels[middle + 2] / 255.0f, 1.0f};
    const auto cancelShown = [&](const render::Image& frame) {
        const testsupport::PixelBox box = BoxOf(game, *offer.BtnCancel, frame);
        return frame.At(box.left + (box.right - box.left) / 8, (box.top + box.bottom) / 2).r > 0.28f;
    };

    const render::Image offered = Draw(game);
    ASSERT_GT(offered.width, 0);
    const testsupport::PixelBox icon = BoxOf(game, offer.Icon->Object(), offered);
    const Color shown = offered.At((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    EXPECT_NEAR(shown.r, expected.r, 0.1f);
    EXPECT_NEAR(shown.g, expected.g, 0.1f);
    EXPECT_NEAR(shown.b, expected.b, 0.1f);
    const testsupport::PixelBox use = BoxOf(game, offer.BtnUse->Object(), offered);
    EXPECT_TRUE(
        LooksLikeGreenButton(offered.At(use.left + (use.right - use.left) / 8, (use.top + use.bottom) / 2)));
    EXPECT_FALSE(cancelShown(offered));

    const double later = game.GetEngine().Time().Time() + KaloGame::SkinReward::kCancelDelaySeconds + 0.1;
    while (game.GetEngine().Time().Time() < later) {
        game.GetEngine().RunFrame();
    }
    EXPECT_TRUE(cancelShown(Draw(game)));
}

}  // namespace
