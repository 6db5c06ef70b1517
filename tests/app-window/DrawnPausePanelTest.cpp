/*
 * Plays the real game up to an open pause panel and reads single pixels of the drawn frames to
 * tell what is on screen. Three pictures are taken in order, in play, paused and resumed, and the
 * same floor point is compared across them. Buttons and switches are recognised by the colour of
 * their plates, so the checks hold for small changes of shade but not for a change of palette.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app-window/DrawnGameTest.h"
#include "gameplay/GamePlay.h"
#include "ui/GameScreen.h"
#include "ui/MainScreen.h"
#include "ui/OptionSwitch.h"
#include "ui/PausePanel.h"

namespace {

using engine::Color;
using KaloGame::GamePlay;

bool LooksLikeGreen(Color pixel) {
    return pixel.g > 0.6f && pixel.r < 0.4f && pixel.b < 0.5f;
}
// The lead of 0.2 over red keeps greys out, since their channels lie close together.
bool LooksLikeBlue(Color pixel) {
    return pixel.b > 0.55f && pixel.b > pixel.r + 0.2f;
}
// Green is not looked at. Red 0.45 with blue 0.50 passes, and no pixel can pass both this and the
// blue check, which wants blue more than 0.2 above red.
bool LooksLikeGrey(Color pixel) {
    return pixel.r > 0.35f && pixel.r < 0.55f && std::abs(pixel.r - pixel.b) < 0.1f;
}

// The pause panel as the GL renderer draws it over the play; `KALO_PAUSE_PANEL_PNG` names a file to keep
// the picture in (the README's).
class DrawnPausePanelTest : public apptest::DrawnGameTest {
protected:
    // A pixel left of the label, inside the plate, as in the other drawn tests.
    Color PlateColour(app::GameApp& game, const engine::SceneObject& plate, const render::Image& frame) {
        const testsupport::PixelBox box = BoxOf(game, plate, frame);
        // A twelfth of the way in, at mid height: a plate from x 100 to 340 is read at x 120.
        return frame.At(box.left + (box.right - box.left) / 12, (box.top + box.bottom) / 2);
    }
};

TEST_F(DrawnPausePanelTest, ThePanelShowsItsButtonsAndSwitchesOverTheDimmedPlay) {
    app::GameApp game(DrawnOptions(), engine::DeviceProfiles().front(), notices, report);
    if (!game.StartError().empty()) {
        GTEST_SKIP() << game.StartError();
    }
    game.GetEngine().RunFrames(2);
    GamePlay& flow = *GamePlay::Instance;
    flow.Play();
    game.GetEngine().RunFrames(30);
    const engine::SceneObject& pauseButton =
        *flow.GameScreen->Object().FindChild("TopPanel")->FindChild("PauseButton");
    const engine::SceneObject& panel = flow.PausePanel->Object();
    const engine::SceneObject& vibration = *panel.FindChild("VibrationSwitch");

    // The floor between the level row and the panel's heading.
    const render::Image playing = Draw(game);
    ASSERT_GT(playing.width, 0);
    // The point is a fraction of the picture's size, and the paused and resumed pictures are read
    // at the same fractions.
    const Color floorBefore = playing.At(playing.width / 2, playing.height / 5);
    EXPECT_LT(PlateColour(game, pauseButton, playing).r, 0.4f) << "the pause button is drawn in play";

    // The vibration switch belongs to the panel, so the pause button has to be clicked first.
    Click(game, pauseButton);
    Click(game, vibration);
    const render::Image paused = Draw(game);
    // The picture is written when the variable is set; WritePng gives back an empty string on
    // success.
    if (const char* keep = std::getenv("KALO_PAUSE_PANEL_PNG")) {
        EXPECT_EQ(render::WritePng(keep, paused), "");
    }
    EXPECT_TRUE(LooksLikeGreen(PlateColour(game, *panel.FindChild("ResumeButton"), paused)));
    EXPECT_TRUE(LooksLikeBlue(PlateColour(game, *panel.FindChild("RestartButton"), paused)));
    EXPECT_TRUE(LooksLikeBlue(PlateColour(game, *panel.FindChild("HomeButton"), paused)));
    EXPECT_TRUE(LooksLikeBlue(PlateColour(game, *panel.FindChild("SoundSwitch"), paused))) << "sound on";
    EXPECT_TRUE(LooksLikeGrey(PlateColour(game, vibration, paused))) << "vibration switched off";
    const Color floorPaused = paused.At(paused.width / 2, paused.height / 5);
    // Compares summed channels: a floor that added up to 1.5 in play must now be under 1.05.
    EXPECT_LT(floorPaused.r + floorPaused.g + floorPaused.b,
              0.7f * (floorBefore.r + floorBefore.g + floorBefore.b))
        << "the play is dimmed behind the panel";

    Click(game, *panel.FindChild("ResumeButton"));
    const render::Image resumed = Draw(game);
    const Color floorAfter = resumed.At(resumed.width / 2, resumed.height / 5);
    EXPECT_NEAR(floorAfter.g, floorBefore.g, 0.05f) << "the panel has gone";
}

}  // namespace
