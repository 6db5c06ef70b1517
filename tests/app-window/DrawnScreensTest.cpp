#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app-window/DrawnGameTest.h"
#include "gameplay/GamePlay.h"
#include "platform/engine/Button.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/UiImage.h"
#include "ui/GameScreen.h"
#include "ui/SkinReward.h"

namespace {

using engine::Color;
using KaloGame::GamePlay;

bool LooksLikeBarFill(Color pixel) {
    return pixel.r > 0.8f && pixel.g > 0.55f && pixel.g < 0.9f && pixel.b < 0.4f;
}

bool LooksLikeGreenButton(Color pixel) {
    return pixel.g > 0.6f && pixel.r < 0.4f && pixel.b < 0.5f;
}

class DrawnScreensTest : public apptest::DrawnGameTest {};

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
