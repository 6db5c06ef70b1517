/*
 * Opens the mixer as the sound card, or passes on its error.
 */
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SoundCard.h"

namespace engine {

SoundCard OpenSoundCard() {
    MixerAudioResult mixer = MixerAudioBackend::Open();
    if (!mixer.backend) {
        return {nullptr, mixer.error};
    }
    // Read before the move below empties the pointer.
    std::string driver = mixer.backend->DriverName();
    return {std::move(mixer.backend), std::move(driver)};
}

}  // namespace engine
