#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class TextLabel;
class UiImage;
}  // namespace engine

namespace KaloGame {

// One of the player's two switches, sound or vibration: a click flips the profile's option (stored at
// once) and reports it to analytics; the plate and its text follow the option every frame, so that the
// title's and the pause panel's switches agree. Not on waking: the profile is made by the game flow, after
// the run's seed is set.
class OptionSwitch final : public engine::Component {
public:
    enum class Option { Sound, Vibration };

    Option option = Option::Sound;
    engine::Handle<engine::TextLabel> Label;
    engine::Handle<engine::UiImage> Plate;

    void Toggle();
    bool IsOn() const;
    // "Sound: on", "Vibration: off".
    std::string Text() const;

protected:
    void Update() override;

private:
    void Show();
};

}  // namespace KaloGame
