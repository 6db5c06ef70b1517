/*
 * Plays clips by name through a pool of audio sources. A request finds its clip, takes an idle
 * source or copies a new one from the base source, sets it up and plays it; a routine then waits
 * for the sound to end, disables the source and trims the pool. The enabled flag is what marks a
 * source as taken, so the search, the routine and the trim all depend on it. Start has to run
 * before the first sound, because it makes the base source that the copies need.
 */
#include "ui/AudioManager.h"

#include <algorithm>
#include <string>

#include "core/Game.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "profile/User.h"

namespace KaloGame {

engine::Handle<AudioManager> AudioManager::Instance;

void AudioManager::Awake() {
    engine::Log::Info("[AudioManager] Awake");
    Instance = this;
}

void AudioManager::Start() {
    Init();
}

void AudioManager::OnDestroy() {
    if (baseSource) {
        GetEngine().GetScene().Destroy(*baseSource);
    }
    Instance = nullptr;
}

// The base source is a pattern for CopyBaseSource and is not itself put in the pool.
void AudioManager::Init() {
    engine::SceneObject& object = GetEngine().GetScene().CreateObject("BaseAudioSource", &GetTransform());
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnEnable(true);
    source.SetLoop(false);
    baseSource = &source;
    RegisterLinkedClips();
}

// A bad entry stops the registration there, as a configuration error; the clips before it stay known.
void AudioManager::RegisterLinkedClips() {
    for (size_t i = 0; i < audioClips.size(); ++i) {
        const std::string where =
            "AudioManager on '" + Object().Name() + "': audioClips[" + std::to_string(i) + "]";
        const std::shared_ptr<const engine::AudioClip>& clip = audioClips[i];
        if (!clip) {
            engine::Log::Error(where + " is empty; it and the clips after it are not registered");
            return;
        }
        // emplace does not replace an entry, so the first clip of a name stays in use.
        if (!audioClipDic.emplace(clip->name, clip).second) {
            engine::Log::Error(where + " is a second clip named \"" + clip->name +
                               "\"; it and the clips after it are not registered");
            return;
        }
    }
}

// Linked clips are stored under their own name, loaded ones under the name asked for. A failed
// load is not remembered, so the next request for that name tries again and logs again.
std::shared_ptr<const engine::AudioClip> AudioManager::GetClipByName(std::string_view clipName) {
    const std::string name(clipName);
    if (const auto found = audioClipDic.find(name); found != audioClipDic.end()) {
        return found->second;
    }
    engine::Log::Info("<color=blue> 未序列化该音效 </color>" + name);
    if (clipResourcePath.empty()) {
        engine::Log::Info("<color=blue> Resources路径为空 </color>" + name);
        return nullptr;
    }
    // With the default path, a clip named "hit" is loaded from "AudioClip/hit".
    const engine::LoadResult<engine::AudioClip> loaded =
        GetEngine().GetResources().TryLoad<engine::AudioClip>(clipResourcePath + "/" + name);
    if (loaded) {
        audioClipDic.emplace(name, loaded.asset);
        return loaded.asset;
    }
    if (!loaded.missing) {
        // A file that is there but broken is a content fault worth its own line.
        engine::Log::Error(loaded.error);
    }
    engine::Log::Info("<color=red> Resources加载失败 </color>" + name);
    return nullptr;
}

void AudioManager::PlaySound(std::string_view clipName, float volume) {
    PlaySound(clipName, engine::Vector3::Zero(), volume);
}

void AudioManager::PlaySound(std::string_view clipName, engine::Vector3 pos, float volume) {
    PlaySound(GetClipByName(clipName), pos, volume);
}

void AudioManager::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, engine::Vector3 pos,
                             float volume) {
    // A name that was not found arrives here as null and is dropped. The clip is looked up before
    // the sound switch is tested, so a clip may be loaded and kept even while sound is off.
    if (!clip || Game::User().IsSoundOff()) {
        return;
    }
    // PlaySource runs first, as the routine's argument. Were the routine started before Play, it
    // would find the source silent and disable it at once.
    StartRoutine(DisableSource(&PlaySource(clip, false, pos, volume)));
}

engine::AudioSource* AudioManager::PlaySoundLoop(std::string_view clipName, float volume) {
    return PlaySoundLoop(clipName, engine::Vector3::Zero(), volume);
}

engine::AudioSource* AudioManager::PlaySoundLoop(std::string_view clipName, engine::Vector3 pos,
                                                 float volume) {
    const std::shared_ptr<const engine::AudioClip> clip = GetClipByName(clipName);
    if (!clip || Game::User().IsSoundOff()) {
        return nullptr;
    }
    engine::AudioSource& source = PlaySource(clip, true, pos, volume);
    // Once the caller stops the loop, this routine frees the source, which may then be reused for
    // another sound or destroyed. The caller should not keep the pointer after stopping it.
    StartRoutine(DisableSource(&source));
    return &source;
}

void AudioManager::PlayButtonSound() {
    PlaySound(kButtonClip, 1.0f);
}

// Sets position, loop, clip and volume each time, because a reused source still has those of its
// last sound.
engine::AudioSource& AudioManager::PlaySource(const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                                              engine::Vector3 pos, float volume) {
    engine::AudioSource& source = GetOneEmptySource();
    source.GetTransform().SetPosition(pos);
    source.SetLoop(loop);
    source.SetClip(clip);
    source.SetVolume(volume);
    source.Play();
    return source;
}

engine::AudioSource& AudioManager::GetOneEmptySource() {
    for (const engine::Handle<engine::AudioSource>& pooled : audioSourceList) {
        // Enabling the source here claims it, so the next search passes over it. Handles whose
        // source is gone are skipped and left for the trim to remove.
        if (pooled && !pooled->Enabled()) {
            pooled->SetEnabled(true);
            return *pooled;
        }
    }
    engine::AudioSource& copy = CopyBaseSource();
    audioSourceList.emplace_back(&copy);
    return copy;
}

engine::AudioSource& AudioManager::CopyBaseSource() {
    const engine::AudioSource& base = *baseSource;
    engine::SceneObject& object = GetEngine().GetScene().CreateObject(base.Object().Name(), &GetTransform());
    auto& copy = object.AddComponent<engine::AudioSource>(base.Clip());
    copy.SetPlayOnEnable(base.PlayOnEnable());
    copy.SetLoop(base.Loop());
    copy.SetVolume(base.Volume());
    return copy;
}

engine::Routine AudioManager::DisableSource(engine::Handle<engine::AudioSource> audioSource) {
    // The handle is tested again after each frame, since the source can be destroyed while the
    // routine waits.
    while (audioSource && audioSource->IsPlaying()) {
        co_await engine::EndOfFrame{};
    }
    if (audioSource) {
        audioSource->SetEnabled(false);
    }
    DestroyEmptySource();
}

// Once the pool is over the limit, all idle sources go, not just the surplus. With a limit of 3, a
// pool of 5 with 2 playing shrinks to 2, while a pool of 3 idle ones is left alone.
void AudioManager::DestroyEmptySource() {
    if (static_cast<int>(audioSourceList.size()) <= emptySourceCount) {
        return;
    }
    // Returning true drops the entry. Handles whose source is already gone are dropped too, with
    // nothing left to destroy.
    std::erase_if(audioSourceList, [this](const engine::Handle<engine::AudioSource>& pooled) {
        if (pooled && pooled->Enabled()) {
            return false;
        }
        if (pooled) {
            GetEngine().GetScene().Destroy(pooled->Object());
        }
        return true;
    });
}

}  // namespace KaloGame
