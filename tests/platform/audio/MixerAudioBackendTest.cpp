/*
 * Plays short silent clips through a real mixer backend and checks which voices it reports as
 * playing. The fixture selects the dummy driver through the environment, then opens the backend in
 * SetUp. The tests start sounds, poll IsPlaying in real time through WaitFor, and compare the
 * voice handles they got back. If the backend does not open, the tests are skipped rather than
 * failed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/MixerAudioBackend.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::AudioClip;
using engine::AudioVoice;
using engine::kNoVoice;
using engine::MixerAudioBackend;

// More than the mixer's first set of channels, so that overlapping sounds make it grow.
constexpr int kOverlapping = 20;
// Generous: the dummy driver plays in real time, but a loaded machine may lag behind.
constexpr auto kPatience = std::chrono::seconds(10);

std::shared_ptr<const AudioClip> Clip(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = "AudioClip/test";
    clip->name = "test";
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->bitsPerSample = 16;
    // Two elements for each 16-bit mono sample, zero-filled and so silent: 0.1 s gives 2205
    // samples and a size of 4410, 0 s gives an empty clip.
    clip->samples.resize(static_cast<size_t>(seconds * 22050.0f) * 2);
    return clip;
}

// Tests the condition before the deadline, so one that already holds returns true without
// sleeping. False means that it still failed after kPatience.
bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// SDL's "dummy" driver mixes like a sound card but sends the sound nowhere, so this runs on any machine
// whose SDL was built with it.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MixerAudioResult opened = MixerAudioBackend::Open();
        if (!opened.backend) {
            GTEST_SKIP() << "SDL's dummy audio driver did not open, the mixer is not tested: "
                         << opened.error;
        }
        mixer = std::move(opened.backend);
    }

    // Must stay above mixer: the variable is set before SetUp opens the backend, and members are
    // destroyed in reverse order, so the mixer goes first.
    testsupport::ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<MixerAudioBackend> mixer;
    std::shared_ptr<const AudioClip> tenthOfASecond = Clip(0.1f);
};

TEST_F(MixerAudioBackendTest, AOneShotPlaysUntilItsEndAndItsChannelThenServesTheNextSound) {
    EXPECT_EQ(mixer->DriverName(), "dummy");
    const AudioVoice once = mixer->Play(tenthOfASecond, false, 0.8f);
    ASSERT_NE(once, kNoVoice);
    EXPECT_TRUE(mixer->IsPlaying(once));

    EXPECT_TRUE(WaitFor([&] { return !mixer->IsPlaying(once); })) << "the one-shot never ended";

    // Looping, so that this voice cannot end by itself between the checks below.
    const AudioVoice next = mixer->Play(tenthOfASecond, true, 1.0f);
    EXPECT_NE(next, once);
    EXPECT_TRUE(mixer->IsPlaying(next));
    EXPECT_FALSE(mixer->IsPlaying(once)) << "an ended voice stays ended when its channel plays again";
}

TEST_F(MixerAudioBackendTest, LoopsPlayUntilStoppedAndOverlappingSoundsGetChannelsOfTheirOwn) {
    std::vector<AudioVoice> loops;
    for (int i = 0; i < kOverlapping; ++i) {
        loops.push_back(mixer->Play(tenthOfASecond, true, 0.5f));
    }
    // Serves as a clock: it starts after the loops and is as long as they are, so once it ends
    // each loop has passed its own end at least once.
    const AudioVoice once = mixer->Play(tenthOfASecond, false, 1.0f);
    ASSERT_TRUE(WaitFor([&] { return !mixer->IsPlaying(once); }));

    for (const AudioVoice loop : loops) {
        EXPECT_TRUE(mixer->IsPlaying(loop)) << "loop " << loop << " after a clip's length and more";
    }
    mixer->SetVolume(loops.front(), 0.1f);
    mixer->Stop(loops.front());
    EXPECT_FALSE(mixer->IsPlaying(loops.front()));
    EXPECT_TRUE(mixer->IsPlaying(loops.back()));
}

TEST_F(MixerAudioBackendTest, NothingToPlayGivesNoVoiceAndUnknownVoicesAreIgnored) {
    EXPECT_EQ(mixer->Play(nullptr, false, 1.0f), kNoVoice);
    // A clip that exists but holds no samples is refused just like a null one.
    EXPECT_EQ(mixer->Play(Clip(0.0f), false, 1.0f), kNoVoice);
    mixer->Stop(kNoVoice);
    mixer->SetVolume(12345, 1.0f);
    EXPECT_FALSE(mixer->IsPlaying(12345));
}

}  // namespace
