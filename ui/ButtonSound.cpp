/*
 * Gives a button a listener that looks up the audio manager at each click, so a button may be
 * wired before one exists.
 */
#include "ui/ButtonSound.h"

#include "platform/engine/Button.h"
#include "ui/AudioManager.h"

namespace KaloGame {

void AddClickSound(engine::Button& button) {
    button.AddClickListener([] {
        if (AudioManager::Instance) {
            AudioManager::Instance->PlayButtonSound();
        }
    });
}

}  // namespace KaloGame
