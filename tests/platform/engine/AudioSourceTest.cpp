/*
 * Checks when an audio source counts as playing and what it asks of a backend. Most tests let game
 * time run in 0.02 s frames and compare IsPlaying just before and just after the end of a
 * half-second clip. The last test puts a strict mock into the engine's audio system and checks the
 * exact order of the calls. MakeSource can build a source on an inactive object, which lets a test
 * change settings before the source is first enabled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/AudioSource.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// At 1000 samples a second the length is easy to read: 0.5 s gives 500 samples, and two elements
// for each 16-bit sample make a size of 1000.
std::shared_ptr<const AudioClip> ClipOfSeconds(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    clip->sampleRate = 1000;
    clip->channels = 1;
    clip->bitsPerSample = 16;
    clip->samples.resize(static_cast<size_t>(seconds * 1000.0f) * 2);
    return clip;
}

// Frames are 0.02 s; checks sit a frame or more away from the clip's end.
class AudioSourceTest : public testsupport::EngineTest {
protected:
    AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip, bool active = true) {
        engine::SceneObject& object = scene().CreateObject("speaker");
        // Set before the component is added, so with active false the source is not enabled on
        // creation and cannot start its clip by itself.
        object.SetActive(active);
        return object.AddComponent<AudioSource>(std::move(clip));
    }

    std::shared_ptr<const AudioClip> halfSecond = ClipOfSeconds(0.5f);
};

TEST_F(AudioSourceTest, OneShotPlaysForTheClipLengthInGameTime) {
    AudioSource& source = MakeSource(halfSecond);
    source.SetPlayOnEnable(false);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(24);  // 0.48 s
    EXPECT_TRUE(source.IsPlaying());
    Frames(2);  // 0.52 s
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsBeginning) {
    AudioSource& source = MakeSource(halfSecond);
    // Play has not been called here: the source has started by itself, as play-on-enable is on
    // unless a test turns it off.
    Frames(20);
    source.Play();
    Frames(20);  // 0.8 s after the first start, 0.4 s after the second
    EXPECT_TRUE(source.IsPlaying());
    // Now 0.52 s after the second start, just past the clip's end.
    Frames(6);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
    AudioSource& source = MakeSource(halfSecond);
    source.SetLoop(true);
    source.Play();
    // 4 s, eight times the clip's length.
    Frames(200);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ZeroTimeScaleFreezesPlayback) {
    AudioSource& source = MakeSource(halfSecond);
    Frames(10);  // 0.2 s in
    engine->Time().SetTimeScale(0.0f);
    // 2 s of frames at scale zero add no game time, so the clip stays at 0.2 s and still has 0.3 s
    // to go.
    Frames(100);
    EXPECT_TRUE(source.IsPlaying());
    engine->Time().SetTimeScale(1.0f);
    Frames(14);  // 0.48 s of game time
    EXPECT_TRUE(source.IsPlaying());
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheClipWheneverTheSourceBecomesActive) {
    const struct { bool playOnEnable; } cases[] = {{true}, {false}};
    for (const auto& [playOnEnable] : cases) {
        SCOPED_TRACE(playOnEnable);
        AudioSource& source = MakeSource(halfSecond, false);
        // Has to come before SetActive below, which is the moment the source looks at this
        // setting.
        source.SetPlayOnEnable(playOnEnable);
        EXPECT_FALSE(source.IsPlaying());
        source.Object().SetActive(true);
        EXPECT_EQ(source.IsPlaying(), playOnEnable);
        // Disabling stops the clip, so after enabling again the result shows whether the setting
        // started it a second time.
        source.SetEnabled(false);
        source.SetEnabled(true);
        EXPECT_EQ(source.IsPlaying(), playOnEnable);
    }
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsTheSound) {
    AudioSource& source = MakeSource(halfSecond);
    source.SetPlayOnEnable(false);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    // With play-on-enable off this starts nothing, so the next Play is what gives the deactivation
    // below a sound to stop.
    source.SetEnabled(true);
    source.Play();
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileInactive) {
    AudioSource& empty = MakeSource(nullptr);
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());

    AudioSource& inactive = MakeSource(halfSecond, false);
    inactive.Play();
    EXPECT_FALSE(inactive.IsPlaying());
    EXPECT_TRUE(log->Contains("audio source on 'speaker' cannot play while it is disabled or inactive"));
}

class MockAudioBackend : public engine::AudioBackend {
public:
    MOCK_METHOD(engine::AudioVoice, Play, (std::shared_ptr<const AudioClip>, bool, float), (override));
    MOCK_METHOD(void, Stop, (engine::AudioVoice), (override));
    MOCK_METHOD(void, SetVolume, (engine::AudioVoice, float), (override));
    MOCK_METHOD(bool, IsPlaying, (engine::AudioVoice), (const, override));
};

TEST_F(AudioSourceTest, SourceDrivesTheBackendWithItsClipLoopAndVolume) {
    // Strict, so a call without an expectation fails the test. That is why the source is built
    // inactive with play-on-enable off: it must not touch the backend before the expectations are
    // set.
    auto owned = std::make_unique<testing::StrictMock<MockAudioBackend>>();
    // The engine takes over the mock below, so this reference is what the expectations are set on.
    auto& backend = *owned;
    engine->GetAudio().SetBackend(std::move(owned));
    AudioSource& source = MakeSource(halfSecond, false);
    source.SetPlayOnEnable(false);
    source.Object().SetActive(true);
    source.SetLoop(true);
    source.SetVolume(1.5f);  // clamped

    testing::InSequence order;
    // The clip has to be the same object, and the volume is 1.0 because 1.5 was clamped. The
    // returned 7 is the voice that the later calls must carry.
    EXPECT_CALL(backend, Play(halfSecond, true, 1.0f)).WillOnce(testing::Return(7));
    EXPECT_CALL(backend, SetVolume(7, 0.25f));
    // Once only: the IsPlaying after the source is disabled must answer false without asking the
    // backend again.
    EXPECT_CALL(backend, IsPlaying(7)).WillOnce(testing::Return(true));
    EXPECT_CALL(backend, Stop(7));
    source.Play();
    source.SetVolume(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());  // no voice left to ask about
}

}  // namespace
