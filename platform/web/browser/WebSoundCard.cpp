#include "platform/audio/SoundCard.h"

namespace engine {

SoundCard OpenSoundCard() {
    return {nullptr, "no Web Audio backend in this build yet"};
}

}  // namespace engine
