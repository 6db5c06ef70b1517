#pragma once

#include <functional>
#include <string>

namespace KaloGame {

// A named boolean kept in the preference store as 1 or 0 under `Name`.
class BoolAttrValue {
public:
    BoolAttrValue(std::string name, bool defaultValue);

    // Reads the stored value (any integer but 0 is true; `Default` when nothing is stored) and writes it
    // back through SetValue, so the store always holds 1 or 0 afterwards.
    void Init();

    bool Value() const { return m_value; }
    // Stores and notifies even when the value does not change.
    void SetValue(bool value);

    std::function<void(bool)> onChanged;
    std::string Name;
    bool Default;

private:
    bool m_value = false;
};

}  // namespace KaloGame
