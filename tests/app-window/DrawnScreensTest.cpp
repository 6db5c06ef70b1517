/*
 * Starts the real game in a window, brings it to a given screen and judges the drawn frame by its
 * pixels. Each test builds its own GameApp and skips if that reports a start error, before it
 * touches GamePlay::Instance. The screen is reached by calling the game flow directly or by
 * letting the autopilot win a level. Draw then renders one more frame, BoxOf gives an object's
 * place in that image, and the helpers here count or sample pixels by colour range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "app-window/DrawnGameTest.h"
#include "app/GameApp.h"
#include "gameplay/BombBlast.h"
#include "gameplay/GamePlay.h"
#include "gameplay/StageBottom.h"
#include "gameplay/StageLayout.h"
#include "gameplay/Theme.h"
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

// Yellow to orange on channels that run from 0 to 1. The upper limit on green keeps out pure
// bright yellow, the one on blue keeps out white.
bool LooksLikeBarFill(Color pixel) {
    return pixel.r > 0.8f && pixel.g > 0.55f && pixel.g < 0.9f && pixel.b < 0.4f;
}

// Green must be strong while red and blue stay low, so white and grey, which have equal channels,
// can't pass.
bool LooksLikeGreenButton(Color pixel) {
    return pixel.g > 0.6f && pixel.r < 0.4f && pixel.b < 0.5f;
}

// Two pixels that differ by no more than rounding on any channel.
bool SameColour(Color a, Color b) {
    // One step of an 8-bit channel passes and two don't; the extra half leaves room for float
    // error.
    constexpr float kRounding = 1.5f / 255.0f;
    return std::fabs(a.r - b.r) <= kRounding && std::fabs(a.g - b.g) <= kRounding &&
           std::fabs(a.b - b.b) <= kRounding;
}

// A thin line across flat ground: darker than the same colour two pixels either side of it.
bool OnHairline(const render::Image& frame, int x, int y) {
    // The middle has to be at least three 8-bit steps darker on all three channels. The reads
    // reach two pixels to either side, so x must lie between 2 and width - 3.
    constexpr float kDarker = 2.5f / 255.0f;
    const Color left = frame.At(x - 2, y);
    const Color middle = frame.At(x, y);
    const Color right = frame.At(x + 2, y);
    return SameColour(left, right) && left.r - middle.r > kDarker && left.g - middle.g > kDarker &&
           left.b - middle.b > kDarker;
}

// The pixels of a box, the inner box left out, that differ from the box's top-left pixel inside it.
int PixelsUnlike(const render::Image& frame, const testsupport::PixelBox& box,
                 const testsupport::PixelBox& leftOut) {
    // Keeps three pixels clear of the box's edges, where it may blend with what lies around it.
    // The left-out box is widened by the same amount for the same reason. The box isn't clamped to
    // the frame, so it must lie inside it.
    constexpr int kInset = 3;
    const Color first = frame.At(box.left + kInset, box.top + kInset);
    int unlike = 0;
    for (int y = box.top + kInset; y < box.bottom - kInset; ++y) {
        for (int x = box.left + kInset; x < box.right - kInset; ++x) {
            const bool inner = x >= leftOut.left - kInset && x < leftOut.right + kInset &&
                               y >= leftOut.top - kInset && y < leftOut.bottom + kInset;
            unlike += !inner && !SameColour(frame.At(x, y), first) ? 1 : 0;
        }
    }
    return unlike;
}

class DrawnScreensTest : public apptest::DrawnGameTest {};

TEST_F(DrawnScreensTest, ProgressBarFillFollowsSetProgresss) {
    app::GameApp game(DrawnOptions(), engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    GamePlay& flow = *GamePlay::Instance;
    game.GetEngine().RunFrames(2);
    // Sets up the stage and enters play directly, without going through the title's Play.
    flow.ResetStage(false);
    flow.EnterGameState();
    const engine::SceneObject& bar = flow.GameScreen->ProgressBar->Object();
    // 1.7 lies past the end of the bar, which must then look just as full as at 1.0.
    for (const float progress : {0.0f, 0.3f, 0.75f, 1.0f, 1.7f}) {
        SCOPED_TRACE("progress " + std::to_string(progress));
        flow.GameScreen->SetProgresss(progress);
        const render::Image frame = Draw(game);
        // Draw gives an empty image when there was no capture, so the width is checked before any
        // pixel is read.
        ASSERT_GT(frame.width, 0);
        const testsupport::PixelBox box = BoxOf(game, bar, frame);
        const int row = (box.top + box.bottom) / 2;
        int filled = 0;
        for (int x = box.left; x < box.right; ++x) {
            filled += LooksLikeBarFill(frame.At(x, row)) ? 1 : 0;
        }
        const float shown = std::min(progress, 1.0f);
        // One row through the middle stands for the whole bar: at 0.3, a bar 200 pixels wide
        // should show about 60 filled pixels, with 3 allowed either way.
        EXPECT_NEAR(filled, shown * static_cast<float>(box.right - box.left), 3.0f);
    }
}

// Bright fire colours that neither the floor, the sky nor the level's cubes come near.
bool LooksLikeBlast(Color pixel) {
    // The gap between red and blue rules out white and grey, however bright they are.
    return pixel.r > 0.9f && pixel.g > 0.4f && pixel.b < 0.75f && pixel.r - pixel.b > 0.3f;
}

// Counts fire-coloured pixels in a square around a screen point, clipped to the frame. Screen y
// runs upwards and image rows run downwards, hence the flip. With a screen 1920 high and an image
// 960 high the scale is 0.5, so a point at y 1440 lands on row 960 - 720 = 240, and the square
// reaches 120 pixels each way.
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
    // Projected once and used for all three counts, so the hole and the camera must stay put from
    // here on.
    const engine::Vector3 hole =
        engine::Camera::Main()->WorldToScreenPoint(flow.Hole->GetTransform().Position());
    const auto screenHeight = static_cast<float>(game.GetEngine().GetScreen().Height());

    const render::Image before = Draw(game);
    ASSERT_GT(before.width, 0);
    // The count before the blast is the baseline, so fire-like pixels already in view aren't
    // credited to the explosion.
    const int calm = BlastPixelsAround(before, hole, screenHeight);
    flow.StageBottom->Blast->Explode();
    game.GetEngine().RunFrames(3);
    const render::Image blast = Draw(game);
    ASSERT_TRUE(render::WritePng(folder.Path() / "blast.png", blast).empty());
    const int blasting = BlastPixelsAround(blast, hole, screenHeight);
    // A fireball covering a fair part of the mouth as the camera shows it, where before there was next
    // to none.
    const engine::Vector3 rim = engine::Camera::Main()->WorldToScreenPoint(
        flow.Hole->GetTransform().Position() +
        engine::Vector3{KaloGame::StageLayout::kHoleMouthRadius, 0, 0});
    // The projected rim lies one mouth radius along x from the centre, so the distance between
    // them is the radius in image pixels. A radius of 60 gives an area of about 11310, and the
    // blast must then add more than 1131 pixels.
    const float mouthPixels = std::abs(rim.x - hole.x) * static_cast<float>(blast.height) / screenHeight;
    const float mouthArea = std::numbers::pi_v<float> * mouthPixels * mouthPixels;
    EXPECT_LT(calm, 50) << "before the blast";
    EXPECT_GT(static_cast<float>(blasting), static_cast<float>(calm) + 0.1f * mouthArea)
        << "the blast, in " << (folder.Path() / "blast.png").string();

    game.GetEngine().RunFrames(120);
    EXPECT_LT(BlastPixelsAround(Draw(game), hole, screenHeight), 50) << "the blast has cleared away";
}

// The hand's white skin and its dark outline, inside the hand's rect.
struct HandPixels {
    int skin = 0;
    int outline = 0;
};

// Counts near-white and near-black pixels in one pass, with the box clipped to the frame so that a
// hand partly off screen can't cause reads outside the image.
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
    // Taken while the hand is on show and used again after the drag, so both counts cover the same
    // pixels.
    const testsupport::PixelBox box = BoxOf(game, *hand, hinted);
    // Both limits scale with the hand's square: one of 80 by 80 has 6400 pixels and needs more
    // than 800 of skin and more than 160 of outline.
    const int area = (box.right - box.left) * (box.bottom - box.top);
    const HandPixels shown = HandPixelsIn(hinted, box);
    // A white hand with its outline fills a fair part of its square.
    EXPECT_GT(shown.skin, area / 8) << (folder.Path() / "hint.png").string();
    EXPECT_GT(shown.outline, area / 40);

    const engine::Vector2 middle{engine.GetScreen().Width() * 0.5f, engine.GetScreen().Height() * 0.5f};
    // Press, move and release each get a frame of their own, so the game handles the drag step by
    // step as it would a real one.
    engine.GetInput().QueuePointerDown(middle);
    engine.RunFrames(1);
    engine.GetInput().QueuePointerMove(middle + engine::Vector2{80.0f, 0.0f});
    engine.RunFrames(1);
    engine.GetInput().QueuePointerUp(middle + engine::Vector2{80.0f, 0.0f});
    engine.RunFrames(1);
    const HandPixels gone = HandPixelsIn(Draw(game), box);
    // The scene behind the hand may have light and dark pixels too, so the counts must fall
    // sharply but needn't reach zero: 1000 skin pixels have to drop below 100, and 400 outline
    // pixels below 100.
    EXPECT_LT(gone.skin, shown.skin / 10);
    EXPECT_LT(gone.outline, shown.outline / 4);
}

TEST_F(DrawnScreensTest, SuccessScreenAppearsAfterAWonLevel) {
    app::Options options = DrawnOptions();
    // Has to be set before the game is built, since the options are passed to its constructor.
    options.autoplay = true;
    options.levels = 1;
    app::GameApp game(options, engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    // Looked up before the run and still used after it, so the button must exist from the start,
    // shown or not, and live through the level.
    const engine::SceneObject* next = game.GetEngine().GetScene().FindObject("NextButton");
    ASSERT_NE(next, nullptr);
    const auto nextButtonShown = [&](const render::Image& frame) {
        const testsupport::PixelBox box = BoxOf(game, *next, frame);
        // Left of the label, inside the button.
        return LooksLikeGreenButton(
            frame.At(box.left + (box.right - box.left) / 8, (box.top + box.bottom) / 2));
    };

    // Shows that the colour test says no while the button is hidden; without this, the check after
    // the win would prove little.
    const render::Image title = Draw(game);
    ASSERT_GT(title.width, 0);
    EXPECT_FALSE(nextButtonShown(title));

    game.Run();
    ASSERT_EQ(GamePlay::Instance->GameState, KaloGame::KaloGameState::Result) << report.str();
    // No capture is asked for here: the run leaves one behind, as the options name a screenshot
    // file.
    std::optional<render::Image> last = game.GetRenderer().TakeCapture();
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(nextButtonShown(*last));
}

TEST_F(DrawnScreensTest, SkinOfferShowsItsIconAndItsCancelButtonTwoSecondsLater) {
    // Must be stored before the game starts, because the game takes its level from this file.
    // Winning at this level brings up the skin offer.
    engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).SetInt("LevelNum", 3);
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
    // An opaque pixel lets nothing behind it show through, so its colour can be compared with the
    // screen directly.
    ASSERT_EQ(sprite->pixels[middle + 3], 255);
    const Color expected{sprite->pixels[middle] / 255.0f, sprite->pixels[middle + 1] / 255.0f,
                         sprite->pixels[middle + 2] / 255.0f, 1.0f};
    // Red alone tells the button from what is drawn there without it. The same sample has to fall
    // short of the limit in the first frame and pass it in the later one.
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
    EXPECT_FALSE(cancelShown(offered));

    // The use button is green once it may be pressed, at the latest when the wait for a video runs out.
    const engine::FrameClock& clock = game.GetEngine().Time();
    // The cancel button's delay is measured on the game clock, the wait for a video on the real
    // one, so each end is computed on its own clock with 0.1 s to spare.
    const double later = clock.Time() + KaloGame::SkinReward::kCancelDelaySeconds + 0.1;
    const double waitEnd = clock.RealTime() + KaloGame::SkinReward::kVideoWaitSeconds + 0.1;
    // Runs on until the cancel delay has passed and the use button can be pressed. If it stays
    // disabled, the real-time limit ends the loop and the checks below decide.
    while (clock.Time() < later || (!offer.BtnUse->Interactable() && clock.RealTime() < waitEnd)) {
        game.GetEngine().RunFrame();
    }
    const render::Image settled = Draw(game);
    EXPECT_TRUE(cancelShown(settled));
    const testsupport::PixelBox use = BoxOf(game, offer.BtnUse->Object(), settled);
    EXPECT_TRUE(
        LooksLikeGreenButton(settled.At(use.left + (use.right - use.left) / 8, (use.top + use.bottom) / 2)));
}

TEST_F(DrawnScreensTest, SkinOfferPanelHidesTheHoleBehindItsIcon) {
    engine::PreferenceStore(folder.Path() / engine::PreferenceStore::kFileName).SetInt("LevelNum", 3);
    app::GameApp game(DrawnOptions(), engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    GamePlay& flow = *GamePlay::Instance;
    game.GetEngine().RunFrames(2);
    flow.ResetStage(false);
    flow.EnterGameState();
    // Goes straight to the result of a won level, so no level has to be played to get the offer.
    flow.EnterResultState(true);
    game.GetEngine().RunFrames(2);
    const engine::SceneObject* root = game.GetEngine().GetScene().FindObject("SkinReward");
    ASSERT_NE(root, nullptr) << report.str();
    const engine::SceneObject& panel = *root->FindChild("Panel");
    const engine::SceneObject& plate = *panel.FindChild("IconPlate");
    const engine::SceneObject& icon = *panel.FindChild("Icon");
    // The hole, dark against the floor, right under the icon's plate.
    const engine::Vector2 plateCentre = engine::UiRect::PixelRectOf(plate)->Center();
    // Follows the camera's ray through the plate's centre down to the floor at y = 0. From a
    // height of 10 with a downward slope of -0.8 the distance is 10 / 0.8 = 12.5. The ray must not
    // run level, or this would divide by zero.
    const engine::Ray ray = engine::Camera::Main()->ScreenPointToRay(plateCentre);
    const engine::Vector3 onFloor = ray.PointAt(-ray.origin.y / ray.direction.y);
    // Keeps the hole's own height, so it just slides along the floor to that point.
    flow.Hole->GetTransform().SetPosition({onFloor.x, flow.Hole->GetTransform().Position().y, onFloor.z});

    const render::Image frame = Draw(game);
    ASSERT_GT(frame.width, 0);
    // The plate must be one flat colour, since even a faint hole behind it would change some
    // pixels. The icon has colours of its own and is left out.
    EXPECT_EQ(PixelsUnlike(frame, BoxOf(game, plate, frame), BoxOf(game, icon, frame)), 0)
        << "the scene shows through the icon's plate";
    // The panel's left margin, clear of its texts and buttons, from its top to its bottom.
    testsupport::PixelBox strip = BoxOf(game, panel, frame);
    // The left eighth: a panel 400 pixels wide gives a strip of 50. The empty box passed below
    // leaves out nothing but the frame's own top-left corner.
    strip.right = strip.left + (strip.right - strip.left) / 8;
    EXPECT_EQ(PixelsUnlike(frame, strip, {0, 0, 0, 0}), 0) << "the scene shows through the panel";
}

TEST_F(DrawnScreensTest, FloorOnTheIpadHasNoSeam) {
    app::GameApp game(DrawnOptions(), *engine::FindDeviceProfile("ipad"), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    game.GetEngine().RunFrames(2);
    // The floor and the ground alone: no level, hole, scenery or screens with edges of their own.
    for (const auto& object : game.GetEngine().GetScene().Roots()) {
        constexpr std::string_view kKept[] = {"Main Camera", "Directional Light", "Plane", "Env"};
        if (std::find(std::begin(kKept), std::end(kKept), object->Name()) == std::end(kKept)) {
            // Switching off a root hides everything below it too. Env stays on here because it
            // holds the floor, and its other pieces are switched off next.
            object->SetActive(false);
        }
    }
    for (const auto& piece : GamePlay::Instance->StageEnvScene->Object().Children()) {
        piece->SetActive(piece->Name() == KaloGame::kThemeFloorChild);
    }

    const render::Image frame = Draw(game);
    ASSERT_GT(frame.width, 0);
    int rowsWithALine = 0;
    for (int y = 0; y < frame.height; ++y) {
        // Starts and ends two pixels in from the sides, because OnHairline looks that far either
        // way.
        for (int x = 2; x < frame.width - 2; ++x) {
            if (OnHairline(frame, x, y)) {
                ++rowsWithALine;
                // A row counts once however many dark spots it has, so a seam from top to bottom
                // would add one for each row.
                break;
            }
        }
    }
    EXPECT_EQ(rowsWithALine, 0);
}

}  // namespace
