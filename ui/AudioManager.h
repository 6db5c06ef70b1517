#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace KaloGame {

// Plays the game's sound effects by name. Clips are found among the linked ones, else loaded from the
// resource folder and kept; each sound takes a source from a pool that grows while sounds overlap and
// is trimmed when they end. With the player's sound switch off nothing plays (a loop gives no source).
class AudioManager final : public engine::Component {
public:
    static constexpr const char* kDefaultClipResourcePath = "AudioClip";
    static constexpr int kDefaultEmptySourceCount = 3;
    static constexpr const char* kButtonClip = "按钮";

    static engine::Handle<AudioManager> Instance;

    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;
    std::string clipResourcePath = kDefaultClipResourcePath;
    // A trim leaves idle sources alone while the pool holds no more than this many.
    int emptySourceCount = kDefaultEmptySourceCount;
    engine::Handle<engine::AudioSource> baseSource;
    // In use while enabled, idle while disabled.
    std::vector<engine::Handle<engine::AudioSource>> audioSourceList;
    std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> audioClipDic;

    void PlaySound(std::string_view clipName, float volume);
    void PlaySound(std::string_view clipName, engine::Vector3 pos, float volume);
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, engine::Vector3 pos, float volume);
    // The looping source, for the caller to stop; null when the clip is not found.
    engine::AudioSource* PlaySoundLoop(std::string_view clipName, float volume);
    engine::AudioSource* PlaySoundLoop(std::string_view clipName, engine::Vector3 pos, float volume);
    void PlayButtonSound();
    std::shared_ptr<const engine::AudioClip> GetClipByName(std::string_view clipName);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    void RegisterLinkedClips();
    engine::AudioSource& PlaySource(const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                                    engine::Vector3 pos, float volume);
    engine::AudioSource& GetOneEmptySource();
    engine::AudioSource& CopyBaseSource();
    // Watches a source until its sound ends, then makes it idle and trims the pool.
    engine::Routine DisableSource(engine::Handle<engine::AudioSource> audioSource);
    void DestroyEmptySource();
};

}  // namespace KaloGame
