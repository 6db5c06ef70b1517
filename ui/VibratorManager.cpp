/*
 * Plays light shakes, clearing isVibrator until a scheduled call sets it again.
 */
#include "ui/VibratorManager.h"

#include "platform/engine/SceneObject.h"
#include "platform/services/VibratorBridge.h"

namespace KaloGame {

engine::Handle<VibratorManager> VibratorManager::Instance;

void VibratorManager::Awake() {
    Instance = this;
}

void VibratorManager::OnDestroy() {
    // A newer manager that has taken over Instance stays registered when an older one goes.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void VibratorManager::PlayLightShake() {
    // The flag is not tested here, so callers must check it first.
    isVibrator = false;
    // Looked up afresh on every shake, as the device's bridge is.
    services::VibratorBridge::GetInstance(Object().Name()).SetVibrator(kLightShakePattern, kNoRepeat);
    ScheduleCall("InvokeTime", vibratorTimeDelay, [this] { InvokeTime(); });
}

void VibratorManager::ShowLightShake() {
    if (isVibrator) {
        PlayLightShake();
    }
}

void VibratorManager::InvokeTime() {
    isVibrator = true;
}

}  // namespace KaloGame
