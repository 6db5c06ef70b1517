/*
 * Checks that the click sound added to a button plays through the live audio manager and that the
 * press goes through with or without one. The fixture adds the sound first, then a listener that
 * counts the press and samples how many sources play the button clip at that moment. That sample
 * is how the order of the two is seen.
 */
#include "ui/ButtonSound.h"

#include <gtest/gtest.h>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineFixture.h"
#include "ui/AudioManager.h"

namespace {

using KaloGame::AudioManager;

// A button that clicks audibly, with a listener of its own added after the sound.
class ButtonSoundTest : public testsupport::EngineTest {
protected:
    ButtonSoundTest() {
        KaloGame::AddClickSound(button);
        button.AddClickListener([this] {
            ++presses;
            // The null check comes first because PlayingButtonClips dereferences Instance.
            soundsWhenPressed = AudioManager::Instance ? PlayingButtonClips() : 0;
        });
    }

    // Sources of the live audio manager that play the button clip now.
    static int PlayingButtonClips() {
        int playing = 0;
        for (const engine::Handle<engine::AudioSource>& source : AudioManager::Instance->audioSourceList) {
            const bool buttonClip = source && source->IsPlaying() && source->Clip() &&
                                    source->Clip()->name == AudioManager::kButtonClip;
            playing += buttonClip ? 1 : 0;
        }
        return playing;
    }

    engine::Button& button = scene().CreateObject("Button").AddComponent<engine::Button>();
    int presses = 0;
    int soundsWhenPressed = 0;
};

TEST_F(ButtonSoundTest, AClickPlaysTheButtonClipBeforeTheButtonsOwnListener) {
    scene().CreateObject("AudioManager").AddComponent<AudioManager>();
    Frames(1);
    button.InvokeClick();
    EXPECT_EQ(soundsWhenPressed, 1);
    button.InvokeClick();
    // No frame passes between the clicks, so the first clip still plays and the second adds
    // another source: 1 + 1 = 2.
    EXPECT_EQ(PlayingButtonClips(), 2) << "every click sounds";
    EXPECT_EQ(presses, 2);
}

TEST_F(ButtonSoundTest, WithoutAnAudioManagerAClickIsSilentAndStillPresses) {
    ASSERT_FALSE(AudioManager::Instance);
    button.InvokeClick();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(log->TextsAt(engine::LogLevel::Error).empty());
    EXPECT_TRUE(log->TextsAt(engine::LogLevel::Warning).empty());
}

}  // namespace
