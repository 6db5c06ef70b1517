/*
 * Carries the engine's voice calls to the page through small JavaScript functions. Play turns a
 * clip into a page buffer once, takes a voice number, starts a source under that number and
 * records its times in m_voices. Stop and SetVolume find the source again by the same number,
 * while IsPlaying is answered from m_voices and the clock without asking the page. Open creates
 * the page's context, which the other calls rely on, and the destructor closes it.
 */
#include "platform/web/browser/WebAudioBackend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/web/PlanarSamples.h"

namespace web {

namespace {

// The page's side: one context, its buffers by id (from 1) and the sources that still sound, by voice.
// Voices travel as doubles, exact far beyond any count of sounds a run plays.
EM_JS(int, kalo_audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    var audio = {context : new Context(), buffers : [], voices : new Map(), resumeOnShow : false};
    Module.kaloAudio = audio;
    // Browsers let a page's sound start only from a touch, a click or a key. A resume still waiting for
    // one when the run ends and closes the context is simply dropped.
    var resume = function() {
        audio.context.resume().catch(function(){});
    };
    var unlock = function() {
        // The `hidden` check keeps an input event from waking a context that was suspended because
        // the page is out of sight.
        if (audio.context.state == 'suspended' && !document.hidden) {
            resume();
        }
    };
    [ 'touchend', 'pointerup', 'mousedown', 'keydown' ].forEach(
        function(type) { document.addEventListener(type, unlock, true); });
    document.addEventListener(
        'visibilitychange', function() {
            if (document.hidden) {
                // Noted before suspend() changes the state. A context that no touch has started
                // yet is noted as false, so showing the page again does not try to resume it.
                audio.resumeOnShow = audio.context.state == 'running';
                audio.context.suspend();
            } else if (audio.resumeOnShow) {
                resume();
            }
        });
    return 1;
});

EM_JS(void, kalo_audio_close, (), {
    var audio = Module.kaloAudio;
    if (audio) {
        audio.voices.forEach(function(voice) { voice.source.stop(); });
        audio.context.close();
        Module.kaloAudio = null;
    }
});

EM_JS(int, kalo_audio_buffer, (const float* samples, int frames, int channels, int rate), {
    var audio = Module.kaloAudio;
    try {
        var buffer = audio.context.createBuffer(channels, frames, rate);
        for (var channel = 0; channel < channels; ++channel) {
            // `samples` is a byte address and HEAPF32 counts 4-byte floats, hence the shift. With
            // address 4096 and 100 frames, channel 1 starts at 1024 + 100 = 1124.
            var start = (samples >> 2) + channel * frames;
            buffer.getChannelData(channel).set(HEAPF32.subarray(start, start + frames));
        }
        audio.buffers.push(buffer);
        // The length after the push is the new buffer's id: the first gets 1 and sits at index 0,
        // which is why playing subtracts 1. That leaves 0 free to mean failure.
        return audio.buffers.length;
    } catch (error) {
        return 0;
    }
});

EM_JS(void, kalo_audio_play, (double voice, int buffer, int loop, float volume), {
    var audio = Module.kaloAudio;
    var context = audio.context;
    if (context.state != 'running' && !loop) {
        // The caller is not told: Play still records the voice, and a later stop or volume change
        // finds no entry here and does nothing.
        return;
    }
    var source = context.createBufferSource();
    var gain = context.createGain();
    source.buffer = audio.buffers[buffer - 1];
    source.loop = loop != 0;
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(context.destination);
    source.onended = function() {
        // Runs after a natural end and after stop(). It uses the captured `audio`, since
        // Module.kaloAudio may already be null when the event arrives after closing.
        gain.disconnect();
        audio.voices.delete(voice);
    };
    audio.voices.set(voice, {source : source, gain : gain});
    source.start();
});

EM_JS(void, kalo_audio_stop, (double voice), {
    var playing = Module.kaloAudio.voices.get(voice);
    if (playing) {
        playing.source.stop();
        Module.kaloAudio.voices.delete(voice);
    }
});

EM_JS(void, kalo_audio_set_volume, (double voice, float volume), {
    var playing = Module.kaloAudio.voices.get(voice);
    if (playing) {
        playing.gain.gain.value = volume;
    }
});

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

float Clamped(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

WebAudioResult WebAudioBackend::Open() {
    if (kalo_audio_open() == 0) {
        return {nullptr, "this browser has no Web Audio"};
    }
    return {std::unique_ptr<WebAudioBackend>(new WebAudioBackend()), {}};
}

WebAudioBackend::~WebAudioBackend() {
    kalo_audio_close();
}

int WebAudioBackend::BufferOf(const std::shared_ptr<const engine::AudioClip>& clip) {
    // A clip the browser refused is found here too, with id 0, so it is neither converted nor
    // logged again.
    const auto found = m_buffers.find(clip.get());
    if (found != m_buffers.end()) {
        return found->second.id;
    }
    const std::vector<float> samples = PlanarSamples(*clip);
    // Samples count all channels together: 88200 of them in 2 channels are 44100 frames. The
    // channel check also avoids a division by zero.
    const int frames = clip->channels > 0 ? static_cast<int>(samples.size()) / clip->channels : 0;
    const int id =
        frames > 0 ? kalo_audio_buffer(samples.data(), frames, clip->channels, clip->sampleRate) : 0;
    if (id == 0) {
        // Once per clip: it stays silent for the rest of the run.
        engine::Log::Error("sound clip " + clip->path + " cannot be played by the browser");
    }
    m_buffers.emplace(clip.get(), Buffer{clip, id});
    return id;
}

engine::AudioVoice WebAudioBackend::Play(std::shared_ptr<const engine::AudioClip> clip, bool loop,
                                         float volume) {
    if (!clip || clip->LengthSeconds() <= 0.0f) {
        return engine::kNoVoice;
    }
    // Settled before NextVoice, so a clip without a buffer uses up no voice number.
    const int buffer = BufferOf(clip);
    if (buffer == 0) {
        return engine::kNoVoice;
    }
    const engine::AudioVoice voice = NextVoice();
    kalo_audio_play(static_cast<double>(voice), buffer, loop ? 1 : 0, Clamped(volume));
    m_voices.Started(voice, NowSeconds(), clip->LengthSeconds(), loop);
    return voice;
}

void WebAudioBackend::Stop(engine::AudioVoice voice) {
    kalo_audio_stop(static_cast<double>(voice));
    m_voices.Stopped(voice);
}

void WebAudioBackend::SetVolume(engine::AudioVoice voice, float volume) {
    kalo_audio_set_volume(static_cast<double>(voice), Clamped(volume));
}

bool WebAudioBackend::IsPlaying(engine::AudioVoice voice) const {
    return m_voices.IsPlaying(voice, NowSeconds());
}

}  // namespace web
