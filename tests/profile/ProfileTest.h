#pragma once

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GEventMethodAttribute.h"
#include "core/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace profiletest {

// Noon local time of a date, well away from any midnight.
inline std::chrono::system_clock::time_point LocalNoon(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    constexpr int kNoon = 12;
    date.tm_hour = kNoon;
    date.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&date));
}

// Writes down the profile's announcements on the bus, in order.
class Announcements {
public:
    std::vector<std::string> heard;

    void OnCoin() { heard.emplace_back("CoinChanged"); }
    void OnGold() { heard.emplace_back("GoldChanged"); }
    void OnRemoveAds() { heard.emplace_back("RemoveAds"); }
    void OnName() { heard.emplace_back("UsernameChanged"); }

    static std::vector<KaloGame::GEventMethod<Announcements>> GEventMethods() {
        using KaloGame::GEventMethodAttribute;
        return {{GEventMethodAttribute("CoinChanged"), &Announcements::OnCoin},
                {GEventMethodAttribute("GoldChanged"), &Announcements::OnGold},
                {GEventMethodAttribute("RemoveAds"), &Announcements::OnRemoveAds},
                {GEventMethodAttribute("UsernameChanged"), &Announcements::OnName}};
    }
};

// A headless engine on 22 December 2026 with its own data and resource folders; Restart() is the next
// start of the app on the same device.
class ProfileTest : public testsupport::EngineTest {
protected:
    ProfileTest() { Restart(kToday); }

    void Restart(std::chrono::system_clock::time_point wallClock) {
        engine.reset();
        engine::EngineSettings settings = Settings();
        settings.resourceDirectory = resources.Path();
        engine = std::make_unique<engine::Engine>(settings);
        engine->Time().SetStartWallTime(wallClock);
    }

    engine::PreferenceStore& store() { return engine->GetPreferences(); }

    // Listens on the bus; called before the first Game::User(), it hears the profile's first start.
    std::shared_ptr<Announcements> Listen() {
        auto announcements = std::make_shared<Announcements>();
        KaloGame::Game::EventManager().Register(announcements);
        return announcements;
    }

    static inline const std::chrono::system_clock::time_point kToday = LocalNoon(2026, 12, 22);
    static inline const std::chrono::system_clock::time_point kTomorrow = LocalNoon(2026, 12, 23);

    testsupport::TempFolder resources{"kalo-resources"};
};

}  // namespace profiletest
