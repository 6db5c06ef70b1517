/*
 * Holds a fixed table of device profiles and the screen state that starts as a copy of one of
 * them. Later changes to a Screen leave the table untouched.
 */
#include "platform/engine/Screen.h"

#include <array>

namespace engine {

namespace {
// Order matters at the front: the default constructor takes the first entry.
constexpr std::array kProfiles{
    DeviceProfile{"desktop", 540, 1170, 1.0f, "Desktop", PlatformKind::Desktop, "US"},
    DeviceProfile{"android-phone", 1080, 2340, 2.75f, "Pixel 4a", PlatformKind::Android, "US"},
    DeviceProfile{"iphone-x", 1125, 2436, 3.0f, "iPhone10,3", PlatformKind::Ios, "US"},
    DeviceProfile{"ipad", 1620, 2160, 2.0f, "iPad7,11", PlatformKind::Ios, "US"},
    DeviceProfile{"android-small", 720, 1560, 2.0f, "Redmi 9A", PlatformKind::Android, "IN"},
};
}  // namespace

std::string_view PlatformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android:
            return "android";
        case PlatformKind::Ios:
            return "ios";
        case PlatformKind::Desktop:
            return "desktop";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "desktop";
}

std::span<const DeviceProfile> DeviceProfiles() {
    return kProfiles;
}

// The result points into the static table, so it stays valid and must not be freed; an unknown id
// gives null.
const DeviceProfile* FindDeviceProfile(std::string_view id) {
    for (const DeviceProfile& profile : kProfiles) {
        if (profile.id == id) {
            return &profile;
        }
    }
    return nullptr;
}

Screen::Screen() : Screen(kProfiles.front()) {}

Screen::Screen(const DeviceProfile& profile)
    : m_width(profile.width),
      m_height(profile.height),
      m_densityScale(profile.densityScale),
      m_deviceModel(profile.model),
      m_platform(profile.platform),
      m_region(profile.region) {}

void Screen::SetSize(int width, int height) {
    // Keeps both sides at least 1, so SetSize(0, 720) gives 1 by 720.
    m_width = width > 0 ? width : 1;
    m_height = height > 0 ? height : 1;
}

}  // namespace engine
