#pragma once

namespace KaloGame {

// The game's way to the vibrator: honours the player's vibration switch and forwards to the device.
// Only the light impact is used (on a score increase).
class Vibrator {
public:
    Vibrator() = delete;

    // A light shake through the VibratorManager, when the switch is on and its cool-down is over.
    static void ImpactLight();
    // The platform's standard single vibration, when the switch is on.
    static void Vibrate();
    // All four kept empty by design: the game never vibrates at these strengths, whatever the switch.
    static void VibratorLight() {}
    static void VibratorMedium() {}
    static void VibratorHeavy() {}
    static void VibrateDefault() {}
};

}  // namespace KaloGame
