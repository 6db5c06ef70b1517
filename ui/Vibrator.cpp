/*
 * Both calls obey the player's switch; the light impact also needs the manager's flag, while the
 * plain vibration goes straight to the device bridge.
 */
#include "ui/Vibrator.h"

#include "core/Game.h"
#include "platform/services/DeviceBridge.h"
#include "profile/User.h"
#include "ui/VibratorManager.h"

namespace KaloGame {

void Vibrator::ImpactLight() {
    if (Game::User().IsVibratorEnable() && VibratorManager::Instance->isVibrator) {
        VibratorManager::Instance->PlayLightShake();
    }
}

void Vibrator::Vibrate() {
    if (Game::User().IsVibratorEnable()) {
        services::DeviceBridge::Instance().Vibrator().Vibrate();
    }
}

}  // namespace KaloGame
