/*
 * Runs the sound manager on a headless engine and checks its pool of audio sources, its lookup of
 * clips by name and the lines it logs. The fixture adds a manager with two linked clips, and
 * Started() runs the first frame, which registers those clips and builds the source template.
 * Tests then play sounds, step time with Frames() and read the pool, the clip dictionary and the
 * log. Since the first frame does the registration, a test that needs other linked clips sets them
 * before calling Started().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "profile/User.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "ui/AudioManager.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Handle;
using engine::LogLevel;
using KaloGame::AudioManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Prefixes of the manager's info lines; the clip's name follows directly. In order they say that
// the sound is not linked, that the resources path is empty and that loading from resources
// failed. The tests compare whole lines, so the colour tags and spaces count too.
constexpr const char* kNotLinked = "<color=blue> 未序列化该音效 </color>";
constexpr const char* kNoFolder = "<color=blue> Resources路径为空 </color>";
constexpr const char* kLoadFailed = "<color=red> Resources加载失败 </color>";

// Builds a silent mono clip whose length follows from its sample data. At 1000 samples a second
// and two bytes for each 16-bit sample, 0.1 s gives 100 * 2 = 200 elements and 1 s gives 2000.
std::shared_ptr<const AudioClip> ClipOfSeconds(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->channels = 1;
    clip->bitsPerSample = 16;
    clip->samples.resize(static_cast<size_t>(seconds * 1000.0f) * 2);
    return clip;
}

// A started manager on the headless engine (frames of 0.02 s), reading clips from the game's resources,
// with two linked clips: "short" lasts 0.1 s and "long" 1 s.
class AudioManagerTest : public testsupport::EngineTest {
protected:
    // AddComponent runs the manager's Awake at once, but the clips can still be linked after it
    // because they are read in the first frame.
    void SetUp() override {
        manager = &scene().CreateObject("AudioManager").AddComponent<AudioManager>();
        manager->audioClips = {shortClip, longClip};
    }

    // Steps one frame on each call, so a second call in the same test moves time on by 0.02 s and
    // returns the same manager.
    AudioManager& Started() {
        Frames(1);
        return *manager;
    }

    // The pool's sources that play now.
    int Playing() const {
        // A handle is tested before use because it turns false once its source is destroyed.
        int playing = 0;
        for (const Handle<AudioSource>& source : manager->audioSourceList) {
            playing += source && source->IsPlaying() ? 1 : 0;
        }
        return playing;
    }

    // Source objects under the manager, the template included.
    size_t SourceObjects() const { return manager->Object().GetComponentsInChildren<AudioSource>().size(); }

    std::vector<std::string> InfoLines() const { return log->TextsAt(LogLevel::Info); }

    std::shared_ptr<const AudioClip> shortClip = ClipOfSeconds("short", 0.1f);
    std::shared_ptr<const AudioClip> longClip = ClipOfSeconds("long", 1.0f);
    Handle<AudioManager> manager;
};

TEST_F(AudioManagerTest, AwakePublishesTheManagerAndTheFirstFrameBuildsTheSourceTemplate) {
    EXPECT_EQ(AudioManager::Instance, manager);
    EXPECT_THAT(InfoLines(), ElementsAre("[AudioManager] Awake"));
    EXPECT_EQ(manager->clipResourcePath, "AudioClip");
    EXPECT_EQ(manager->emptySourceCount, 3);

    Started();

    ASSERT_TRUE(manager->baseSource);
    const AudioSource& base = *manager->baseSource;
    EXPECT_EQ(base.Object().Name(), "BaseAudioSource");
    EXPECT_EQ(base.GetTransform().Parent(), &manager->GetTransform());
    EXPECT_TRUE(base.PlayOnEnable());
    EXPECT_FALSE(base.Loop());
    EXPECT_EQ(manager->audioClipDic.size(), 2u);
    EXPECT_THAT(manager->audioSourceList, IsEmpty());

    // The destroyed object goes in the next frame; after it the static Instance reads as empty,
    // not as a dangling manager.
    scene().Destroy(manager->Object());
    Frames(1);
    EXPECT_FALSE(AudioManager::Instance);
}

TEST_F(AudioManagerTest, FourSoundsAtOnceGrowThePoolToFourAndTheFirstToEndIsTrimmedAway) {
    Started().PlaySound("short", 1.0f);
    for (int i = 0; i < 3; ++i) {
        manager->PlaySound("long", {1.0f, 2.0f, 3.0f}, 0.5f);
    }
    ASSERT_EQ(manager->audioSourceList.size(), 4u);
    EXPECT_EQ(Playing(), 4);
    // Held from before the trim, so that its turning false shows the source itself was destroyed
    // and not just dropped from the list.
    const Handle<AudioSource> first = manager->audioSourceList.front();
    EXPECT_EQ(manager->audioSourceList.back()->GetTransform().Position(),
              (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(manager->audioSourceList.back()->Volume(), 0.5f);

    // The long sounds have 0.8 s left here, so the pool loses one source and three go on playing.
    Frames(10);  // 0.2 s: the short sound is over

    EXPECT_FALSE(first) << "the idle source of a pool above three goes";
    ASSERT_EQ(manager->audioSourceList.size(), 3u);
    EXPECT_EQ(Playing(), 3);

    // Another 1 s brings the total to 1.2 s, past the end of the 1 s clips. Three equals
    // emptySourceCount, so the idle sources are disabled and kept.
    Frames(50);  // the long sounds end too, with the pool at three: nothing more goes
    EXPECT_EQ(manager->audioSourceList.size(), 3u);
    EXPECT_EQ(Playing(), 0);
    for (const Handle<AudioSource>& source : manager->audioSourceList) {
        EXPECT_FALSE(source->Enabled()) << "idle";
    }
    EXPECT_EQ(SourceObjects(), 4u) << "three idle sources and the template";
}

// Each round waits 0.2 s for the 0.1 s clip to end. The finished source is disabled, and the next
// call must enable and play that same source instead of adding a second one.
TEST_F(AudioManagerTest, SoundsInSequenceReuseOneSourceAndNeverTrim) {
    Started().PlaySound("short", 1.0f);
    const Handle<AudioSource> source = manager->audioSourceList.front();
    for (int round = 0; round < 3; ++round) {
        Frames(10);
        EXPECT_FALSE(source->Enabled()) << round;
        manager->PlaySound("short", 1.0f);
        ASSERT_EQ(manager->audioSourceList.size(), 1u) << round;
        EXPECT_EQ(manager->audioSourceList.front(), source) << round;
        EXPECT_TRUE(source->IsPlaying()) << round;
    }
    Frames(10);
    EXPECT_EQ(manager->audioSourceList.size(), 1u);
    EXPECT_EQ(SourceObjects(), 2u);
}

TEST_F(AudioManagerTest, ALoopPlaysUntilItsCallerStopsItAndThenItsSourceIsIdle) {
    AudioSource* loop = Started().PlaySoundLoop("short", 1.0f);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->Loop());

    // 1 s is ten times the clip's length, so a source that did not loop would be idle by now.
    Frames(50);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(loop->Enabled());

    loop->Stop();
    // The manager disables a stopped source during its frame update, so one frame has to pass
    // before the check.
    Frames(1);
    EXPECT_FALSE(loop->Enabled());
    manager->PlaySound("short", 1.0f);
    EXPECT_EQ(manager->audioSourceList.size(), 1u) << "the stopped loop's source is taken again";
}

TEST_F(AudioManagerTest, AnUnlinkedClipFromTheClipFolderIsLoadedOnceWithOneLogLine) {
    Started();
    // Drops the line that Awake wrote, leaving just the lines of the calls below.
    log.Clear();

    manager->PlaySound("Swallow", 1.0f);

    EXPECT_THAT(InfoLines(), ElementsAre(std::string(kNotLinked) + "Swallow"));
    ASSERT_EQ(manager->audioSourceList.size(), 1u);
    EXPECT_TRUE(manager->audioSourceList.front()->IsPlaying());
    EXPECT_EQ(manager->audioSourceList.front()->Clip()->path, "AudioClip/Swallow");

    log.Clear();
    manager->PlaySound("Swallow", 1.0f);
    manager->PlayButtonSound();
    EXPECT_THAT(InfoLines(), ElementsAre(std::string(kNotLinked) + "按钮")) << "Swallow is known now";
    // Swallow twice and the button sound once; no frame has run since the first call, so none of
    // them has ended.
    EXPECT_EQ(Playing(), 3);
}

TEST_F(AudioManagerTest, AClipThatCannotBeFoundLogsItsLinesOnEveryCallAndPlaysNothing) {
    struct Case {
        const char* name;
        std::string clipResourcePath;
        const char* secondLine;
    };
    const Case cases[] = {
        {"a name found nowhere", "AudioClip", kLoadFailed},
        {"no clip folder", "", kNoFolder},
    };
    // Both calls write two lines each, four in all, because a failed lookup is not remembered in
    // audioClipDic. With an empty folder path the second line names the missing path instead of a
    // failed load.
    for (const Case& c : cases) {
        Started().clipResourcePath = c.clipResourcePath;
        log.Clear();

        manager->PlaySound("Nowhere", 1.0f);
        EXPECT_EQ(manager->PlaySoundLoop("Nowhere", 1.0f), nullptr) << c.name;

        const std::string notLinked = std::string(kNotLinked) + "Nowhere";
        const std::string second = std::string(c.secondLine) + "Nowhere";
        EXPECT_THAT(InfoLines(), ElementsAre(notLinked, second, notLinked, second)) << c.name;
        EXPECT_THAT(log->TextsAt(LogLevel::Error), IsEmpty()) << c.name;
        EXPECT_THAT(manager->audioSourceList, IsEmpty()) << c.name;
        EXPECT_EQ(manager->audioClipDic.count("Nowhere"), 0u) << c.name;
    }
}

TEST_F(AudioManagerTest, ABrokenClipFileIsNamedInAnErrorBesideTheLoadFailedLine) {
    const testsupport::TempFolder content{"kalo-resources"};
    // The file exists but holds four bytes and no audio data, so the lookup finds it and the
    // reading fails.
    const std::filesystem::path cracked = content.Write("AudioClip/Cracked.wav", "RIFF");
    // The resource folder is part of the settings an engine is built with, so the fixture's engine
    // is replaced. Its manager goes with it, and the handle must be set to a new one, which has no
    // linked clips.
    engine.reset();
    engine::EngineSettings settings = Settings();
    settings.resourceDirectory = content.Path();
    engine = std::make_unique<engine::Engine>(settings);
    manager = &scene().CreateObject("AudioManager").AddComponent<AudioManager>();
    Started();
    log.Clear();

    manager->PlaySound("Cracked", 1.0f);

    EXPECT_THAT(InfoLines(),
                ElementsAre(std::string(kNotLinked) + "Cracked", std::string(kLoadFailed) + "Cracked"));
    const std::vector<std::string> errors = log->TextsAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr(cracked.string()));
    EXPECT_THAT(manager->audioSourceList, IsEmpty());
}

TEST_F(AudioManagerTest, ASecondLinkedClipOfTheSameNameIsReportedAndStopsTheRegistrationThere) {
    const auto twin = ClipOfSeconds("short", 0.5f);
    const auto after = ClipOfSeconds("after", 0.5f);
    // The twin sits at index 2, which the error names. Registration ends there, so "after" at
    // index 3 stays unknown although its own name is unique.
    manager->audioClips = {shortClip, longClip, twin, after};

    Started();

    const std::vector<std::string> errors = log->TextsAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("audioClips[2]"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("\"short\""));
    EXPECT_EQ(manager->GetClipByName("short"), shortClip) << "the first of the name stays";
    EXPECT_EQ(manager->GetClipByName("long"), longClip);
    EXPECT_EQ(manager->audioClipDic.count("after"), 0u);
    manager->PlaySound("long", 1.0f);
    EXPECT_EQ(Playing(), 1) << "the manager works on";
}

TEST_F(AudioManagerTest, WithThePlayersSoundSwitchOffNothingPlays) {
    AudioManager& audio = Started();
    KaloGame::Game::User().SetIsSoundOff(true);
    audio.PlaySound("short", 1.0f);
    EXPECT_EQ(audio.PlaySoundLoop("long", 1.0f), nullptr);
    Frames(1);
    EXPECT_EQ(Playing(), 0);

    // The same manager plays again without a restart, so the switch is read on each call and not
    // once at start.
    KaloGame::Game::User().SetIsSoundOff(false);
    audio.PlaySound("short", 1.0f);
    EXPECT_EQ(Playing(), 1);
}

}  // namespace
