/*
 * Holds one boolean in memory and in the preference store, with SetValue as the single writer of
 * both.
 */
#include "analytics/BoolAttrValue.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"

namespace KaloGame {

BoolAttrValue::BoolAttrValue(std::string name, bool defaultValue)
    : Name(std::move(name)), Default(defaultValue) {}

void BoolAttrValue::Init() {
    const int stored = engine::Engine::Current().GetPreferences().GetInt(Name, Default ? 1 : 0);
    m_value = stored != 0;
    // Fires onChanged too, so a handler attached before Init hears the starting value.
    SetValue(m_value);
}

void BoolAttrValue::SetValue(bool value) {
    m_value = value;
    engine::Engine::Current().GetPreferences().SetInt(Name, value ? 1 : 0);
    // Comes last, so a handler finds the new value already stored.
    if (onChanged) {
        onChanged(value);
    }
}

}  // namespace KaloGame
