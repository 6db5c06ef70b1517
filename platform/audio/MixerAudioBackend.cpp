#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AlsaErrorOutput.h"
#include "platform/engine/Log.h"
#include "platform/engine/OnDemandLibrary.h"
#include "platform/engine/WavEncoder.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough that a sound follows its cause within a frame or two.
constexpr int kBufferFrames = 1024;
constexpr int kFirstMixChannels = 16;

std::string MixerError(std::string_view what) {
    return std::string(what) + ": " + KALO_SDL(SDL_GetError)();
}

// SDL's audio subsystem for the lifetime of the backend; SDL counts users, so the window may share it.
class AudioSubsystem {
public:
    AudioSubsystem() : m_started(KALO_SDL(SDL_InitSubSystem)(SDL_INIT_AUDIO) == 0) {}
    ~AudioSubsystem() {
        if (m_started) {
            KALO_SDL(SDL_QuitSubSystem)(SDL_INIT_AUDIO);
        }
    }
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;
    bool Started() const { return m_started; }

private:
    bool m_started;
};

class MixerDevice {
public:
    MixerDevice()
        : m_open(KALO_MIXER(Mix_OpenAudio)(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) ==
                 0) {}
    ~MixerDevice() {
        if (m_open) {
            KALO_MIXER(Mix_CloseAudio)();
        }
    }
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;
    bool Open() const { return m_open; }

private:
    bool m_open;
};

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { KALO_MIXER(Mix_FreeChunk)(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Declared in the order they are made, so that they go in reverse: chunks, device, subsystem.
struct MixerAudioBackend::State {
    struct ConvertedClip {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address taken
        ChunkPtr chunk;                         // null when the mixer could not take the clip
    };

    AudioSubsystem subsystem;
    std::optional<MixerDevice> device;
    std::unordered_map<const AudioClip*, ConvertedClip> clips;
    std::vector<AudioVoice> channelVoices;  // the voice each mixer channel plays, or last played
    std::unordered_map<AudioVoice, int> voiceChannels;

    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    // The voice's channel while the voice still owns it.
    std::optional<int> ChannelOf(AudioVoice voice) const;
};

Mix_Chunk* MixerAudioBackend::State::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    const auto found = clips.find(clip.get());
    if (found != clips.end()) {
        return found->second.chunk.get();
    }
    const std::string wav = EncodeWav(*clip);
    ChunkPtr chunk(KALO_MIXER(Mix_LoadWAV_RW)(
        KALO_SDL(SDL_RWFromConstMem)(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk) {
        // Once per clip: it stays silent for the rest of the run.
        Log::Error(MixerError("sound clip " + clip->path + " cannot be played"));
    }
    return clips.emplace(clip.get(), ConvertedClip{clip, std::move(chunk)}).first->second.chunk.get();
}

int MixerAudioBackend::State::FreeChannel() {
    // Only the main thread starts channels, so one found idle here stays idle until it is used.
    for (int channel = 0; channel < static_cast<int>(channelVoices.size()); ++channel) {
        if (KALO_MIXER(Mix_Playing)(channel) == 0) {
            return channel;
        }
    }
    const int first = static_cast<int>(channelVoices.size());
    channelVoices.resize(static_cast<size_t>(KALO_MIXER(Mix_AllocateChannels)(2 * first)), kNoVoice);
    return first;
}

std::optional<int> MixerAudioBackend::State::ChannelOf(AudioVoice voice) const {
    const auto found = voiceChannels.find(voice);
    if (found == voiceChannels.end()) {
        return std::nullopt;
    }
    return found->second;
}

MixerAudioResult MixerAudioBackend::Open() {
    // Before SDL loads the sound library, so that its first errors are caught too.
    RouteAlsaErrorsToLog();
    if (const std::string& error = engine::MixerLibrary().Open(); !error.empty()) {
        return {nullptr, error};
    }
    auto state = std::make_unique<State>();
    if (!state->subsystem.Started()) {
        return {nullptr, std::string("SDL audio: ") + KALO_SDL(SDL_GetError)()};
    }
    state->device.emplace();
    if (!state->device->Open()) {
        return {nullptr, MixerError("cannot open the audio device")};
    }
    state->channelVoices.resize(static_cast<size_t>(KALO_MIXER(Mix_AllocateChannels)(kFirstMixChannels)),
                                kNoVoice);
    return {std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(state))), {}};
}

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<State> state) : m_state(std::move(state)) {}

// Freeing a chunk halts the channels that play it, before the device closes.
MixerAudioBackend::~MixerAudioBackend() = default;

AudioVoice MixerAudioBackend::Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    if (!clip || clip->LengthSeconds() <= 0.0f) {
        return kNoVoice;
    }
    Mix_Chunk* chunk = m_state->ChunkOf(clip);
    if (chunk == nullptr) {
        return kNoVoice;
    }
    const int channel = m_state->FreeChannel();
    KALO_MIXER(Mix_Volume)(channel, MixVolume(volume));
    if (KALO_MIXER(Mix_PlayChannelTimed)(channel, chunk, loop ? -1 : 0, -1) < 0) {
        Log::Error(MixerError("sound clip " + clip->path + " did not start"));
        return kNoVoice;
    }
    AudioVoice& owner = m_state->channelVoices[static_cast<size_t>(channel)];
    m_state->voiceChannels.erase(owner);
    owner = NextVoice();
    m_state->voiceChannels.emplace(owner, channel);
    return owner;
}

void MixerAudioBackend::Stop(AudioVoice voice) {
    if (const auto channel = m_state->ChannelOf(voice)) {
        KALO_MIXER(Mix_HaltChannel)(*channel);
        m_state->voiceChannels.erase(voice);
        m_state->channelVoices[static_cast<size_t>(*channel)] = kNoVoice;
    }
}

void MixerAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (const auto channel = m_state->ChannelOf(voice)) {
        KALO_MIXER(Mix_Volume)(*channel, MixVolume(volume));
    }
}

bool MixerAudioBackend::IsPlaying(AudioVoice voice) const {
    const auto channel = m_state->ChannelOf(voice);
    return channel && KALO_MIXER(Mix_Playing)(*channel) != 0;
}

std::string MixerAudioBackend::DriverName() const {
    const char* driver = KALO_SDL(SDL_GetCurrentAudioDriver)();
    return driver != nullptr ? driver : "";
}

}  // namespace engine
