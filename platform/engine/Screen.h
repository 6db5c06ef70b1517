#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class PlatformKind { Android, Ios, Desktop };

std::string_view PlatformKindName(PlatformKind kind);

// The device the game believes it runs on. A desktop window shows the same pixels scaled to fit.
struct DeviceProfile {
    std::string_view id;
    int width;
    int height;
    float densityScale;
    std::string_view model;
    PlatformKind platform;
    std::string_view region;
};

// Named profiles for --device; the first one is the default.
std::span<const DeviceProfile> DeviceProfiles();
const DeviceProfile* FindDeviceProfile(std::string_view id);

class Screen {
public:
    Screen();
    explicit Screen(const DeviceProfile& profile);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    float DensityScale() const { return m_densityScale; }
    const std::string& DeviceModel() const { return m_deviceModel; }
    PlatformKind Platform() const { return m_platform; }
    // ISO 3166 country code of the system's region, e.g. "US".
    const std::string& Region() const { return m_region; }

    void SetSize(int width, int height);
    void SetDensityScale(float scale) { m_densityScale = scale; }
    void SetRegion(std::string region) { m_region = std::move(region); }

private:
    int m_width;
    int m_height;
    float m_densityScale;
    std::string m_deviceModel;
    PlatformKind m_platform;
    std::string m_region;
};

}  // namespace engine
