/*
 * Builds the four screens on a canvas of 1080 by 2340 pixels and checks where things lie and what
 * a press at a given point hits. A test usually shows one screen with ShowOnly, takes a point from
 * an object's pixel rectangle and passes it to the router's HitTest. The screens share the canvas,
 * so only one may be active during a hit test, or another could take the press. Y grows upwards,
 * so the top of the screen is near 2340.
 */
#include "app/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/GamePlayLinks.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiPointerRouter.h"
#include "platform/engine/UiRect.h"
#include "support/EngineFixture.h"
#include "ui/FailScreen.h"
#include "ui/GameScreen.h"
#include "ui/MainScreen.h"
#include "ui/SuccScreen.h"

namespace {

using engine::SceneObject;

// The screens on a portrait phone's canvas, one shown at a time, as the pointer routing sees them.
class ScreenLayoutsTest : public testsupport::EngineTest {
protected:
    ScreenLayoutsTest() {
        engine->GetScreen().SetSize(1080, 2340);
        SceneObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        const engine::Scene::BuildBatch batch(scene());
        app::BuildScreens(scene(), canvas.GetTransform(), screens);
    }

    // The router was made from the engine, so it goes before the base class tears down.
    void TearDown() override {
        router.reset();
        EngineTest::TearDown();
    }

    // Compares addresses, so the argument must be one of the screens in All; anything else would
    // hide all four.
    void ShowOnly(const engine::Component& shown) {
        for (const engine::Component* screen : All()) {
            screen->Object().SetActive(screen == &shown);
        }
    }
    // A screen missing from this list would keep its state in ShowOnly and could still take
    // presses.
    std::vector<const engine::Component*> All() const {
        return {screens.MainScreen.Get(), screens.GameScreen.Get(), screens.SuccScreen.Get(),
                screens.FailScreen.Get()};
    }

    // The object must have a pixel rectangle, as the result is used without a check.
    static engine::Vector2 Centre(const SceneObject& object) {
        return engine::UiRect::PixelRectOf(object)->Center();
    }

    // Takes the button that the search returns and does not look for others. For the play screen,
    // which also has a pause button, the tests expect the Reset button.
    static const SceneObject& OnlyButton(const engine::Component& screen) {
        const auto* button = screen.GetComponentInChildren<engine::Button>();
        EXPECT_NE(button, nullptr) << screen.Name();
        return button->Object();
    }

    static std::string TextOf(const SceneObject& button) {
        return button.GetComponentInChildren<engine::TextLabel>()->Text();
    }

    KaloGame::GamePlayLinks screens;
    // Made before the constructor's body builds the screens, so it has to find them when HitTest
    // is called.
    std::unique_ptr<engine::UiPointerRouter> router = std::make_unique<engine::UiPointerRouter>(*engine);
};

TEST_F(ScreenLayoutsTest, EachScreensButtonIsWhatAPressOnItHitsAndSaysWhatItDoes) {
    const struct {
        const engine::Component* screen;
        const char* text;
    } cases[] = {{screens.MainScreen.Get(), "Play"},
                 {screens.GameScreen.Get(), "Reset"},
                 {screens.SuccScreen.Get(), "Next"},
                 {screens.FailScreen.Get(), "Retry"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen->Name());
        ShowOnly(*c.screen);
        const SceneObject& button = OnlyButton(*c.screen);
        EXPECT_EQ(TextOf(button), c.text);
        // The press lands on the button's plate; its text lets the pointer through.
        const SceneObject* hit = router->HitTest(Centre(button));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit, &button);
        const engine::Rect rect = *engine::UiRect::PixelRectOf(button);
        EXPECT_GE(rect.min.x, 0.0f);
        EXPECT_GE(rect.min.y, 0.0f);
        EXPECT_LE(rect.max.x, 1080.0f);
        EXPECT_LE(rect.max.y, 2340.0f);
    }
}

TEST_F(ScreenLayoutsTest, TheTitleTakesATapAnywhereAndThePlayScreenOnlyOnItsButton) {
    const engine::Vector2 middle{540.0f, 1170.0f};
    ShowOnly(*screens.MainScreen);
    EXPECT_EQ(router->HitTest(middle), &screens.MainScreen->Object());
    // A point close to the corner shows that the whole title screen takes the tap, not just its
    // middle.
    EXPECT_EQ(router->HitTest({5.0f, 5.0f}), &screens.MainScreen->Object());
    ShowOnly(*screens.GameScreen);
    EXPECT_EQ(router->HitTest(middle), nullptr) << "drags in play go to the touch surface below";
    // The score is drawn at this point but must not catch the pointer.
    EXPECT_EQ(router->HitTest(Centre(screens.GameScreen->Score->Object())), nullptr);
}

TEST_F(ScreenLayoutsTest, ThePlayScreensLabelsAndBarAreLinkedAndTheScoreSitsAtTheTop) {
    const KaloGame::GameScreen& game = *screens.GameScreen;
    // The lines below dereference these links, so a missing one has to end the test here.
    ASSERT_TRUE(game.Score && game.CurrLevelNum1 && game.CurrLevelNum2 && game.NextLevelNum1 &&
                game.NextLevelNum2 && game.ProgressBar && game.ResetButton);
    EXPECT_EQ(game.CurrLevelNum1->Text(), "1");
    EXPECT_EQ(game.NextLevelNum2->Text(), "2");
    EXPECT_EQ(game.ProgressBar->FillAmount(), 0.0f);
    const engine::Rect score = *engine::UiRect::PixelRectOf(game.Score->Object());
    const engine::Rect current = *engine::UiRect::PixelRectOf(game.CurrLevelNum1->Object());
    const engine::Rect next = *engine::UiRect::PixelRectOf(game.NextLevelNum1->Object());
    const engine::Rect bar = *engine::UiRect::PixelRectOf(game.ProgressBar->Object());
    // 0.8 * 2340 is 1872, so even the lower edge of the score lies in the top fifth of the screen.
    EXPECT_GT(score.min.y, 0.8f * 2340.0f);
    EXPECT_LT(current.max.x, bar.min.x) << "current level left of the bar";
    EXPECT_GT(next.min.x, bar.max.x) << "next level right of it";
}

TEST_F(ScreenLayoutsTest, ThePauseButtonSitsInTheTopCornerClearOfTheScoreAndAboveTheLevelRow) {
    ShowOnly(*screens.GameScreen);
    // Finds the objects by name, so renaming them in the layout breaks this test.
    const SceneObject& pause = *screens.GameScreen->Object().FindChild("TopPanel")->FindChild("PauseButton");
    EXPECT_EQ(router->HitTest(Centre(pause)), &pause);
    const engine::Rect button = *engine::UiRect::PixelRectOf(pause);
    const engine::Rect score = *engine::UiRect::PixelRectOf(screens.GameScreen->Score->Object());
    const engine::Rect row = *engine::UiRect::PixelRectOf(
        *screens.GameScreen->Object().FindChild("TopPanel")->FindChild("LevelRow"));
    // Compares the button's left edge with the score's right edge, so the two cannot overlap.
    EXPECT_GT(button.min.x, score.max.x) << "right of the score";
    EXPECT_LE(button.max.x, 1080.0f);
    EXPECT_LE(button.max.y, 2340.0f);
    // Above the level row, so above the stage and far from the banner at the bottom.
    EXPECT_GT(button.min.y, row.max.y);
}

}  // namespace
