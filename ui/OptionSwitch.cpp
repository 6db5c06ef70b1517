/*
 * Reads and writes the option straight in the user's profile and keeps no copy, so two switches
 * for one option cannot drift apart. Toggle flips the profile and redraws at once; Update redraws
 * each frame to pick up changes made elsewhere.
 */
#include "ui/OptionSwitch.h"

#include "analytics/AnalyticsWrapper.h"
#include "core/Game.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiImage.h"
#include "profile/User.h"

namespace KaloGame {

namespace {
constexpr engine::Color kOnColour{0.2f, 0.6f, 0.85f, 1.0f};
constexpr engine::Color kOffColour{0.45f, 0.45f, 0.5f, 1.0f};
}  // namespace

bool OptionSwitch::IsOn() const {
    const User& user = Game::User();
    // The profile stores sound as an off flag but vibration as an on flag, so only sound is
    // negated.
    return option == Option::Sound ? !user.IsSoundOff() : user.IsVibratorEnable();
}

void OptionSwitch::Toggle() {
    User& user = Game::User();
    const bool on = !IsOn();
    if (option == Option::Sound) {
        user.SetIsSoundOff(!on);
        AnalyticsWrapper::Instance->DE_Sound();
    } else {
        user.SetIsVibratorEnable(on);
        AnalyticsWrapper::Instance->DE_Vibrate();
    }
    Show();
}

std::string OptionSwitch::Text() const {
    return std::string(option == Option::Sound ? "Sound" : "Vibration") + (IsOn() ? ": on" : ": off");
}

void OptionSwitch::Update() {
    Show();
}

void OptionSwitch::Show() {
    if (Label) {
        Label->SetText(Text());
    }
    if (Plate) {
        Plate->SetColor(IsOn() ? kOnColour : kOffColour);
    }
}

}  // namespace KaloGame
