#include "gameplay/BombBlast.h"

#include "core/AutoDesactive.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraShake.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "ui/AudioManager.h"
#include "ui/Vibrator.h"

namespace KaloGame {

void BombBlast::Awake() {
    if (!fxTemplate) {
        fxTemplate = GetEngine().GetResources().Load<engine::Template>(kFxPath);
    }
}

void BombBlast::Explode() {
    PlayFx();
    if (AudioManager::Instance) {
        AudioManager::Instance->PlaySound(kClipName, kVolume);
    }
    // Before the jolt: on the desktop the vibration shows as a light wobble, which the jolt outlasts.
    Vibrator::Vibrate();
    ShakeMainCamera();
}

void BombBlast::PlayFx() {
    if (!fxTemplate) {
        engine::Log::Error("BombBlast on " + Object().Name() + " has no blast effect (" + kFxPath + ")");
        return;
    }
    // At the scene's root: the blast stays where the bomb went down while the hole moves on.
    const engine::InstantiateResult copy = GetEngine().Instantiate(
        *fxTemplate, engine::Placement::World(nullptr, GetTransform().Position() + kFxOffset));
    if (!copy) {
        return;
    }
    if (auto* removal = copy.object->GetComponent<AutoDesactive>()) {
        removal->Init();
    } else {
        engine::Log::Error(fxTemplate->File() + ": the blast has no AutoDesactive on its root");
    }
}

void BombBlast::ShakeMainCamera() {
    engine::Camera* camera = engine::Camera::Main();
    if (auto* shake = camera != nullptr ? camera->GetComponent<engine::CameraShake>() : nullptr) {
        shake->Shake(kShakeSeconds, kShakeAmplitude);
    }
}

}  // namespace KaloGame
