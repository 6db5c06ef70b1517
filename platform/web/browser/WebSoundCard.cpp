/*
 * Opens the Web Audio backend as the engine's sound card, or passes on why it could not.
 */
#include "platform/audio/SoundCard.h"
#include "platform/web/browser/WebAudioBackend.h"

namespace engine {

SoundCard OpenSoundCard() {
    web::WebAudioResult opened = web::WebAudioBackend::Open();
    if (!opened.backend) {
        return {nullptr, opened.error};
    }
    return {std::move(opened.backend), "Web Audio"};
}

}  // namespace engine
