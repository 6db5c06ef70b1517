#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/adnetworks/AdNetworkSettings.h"
#include "platform/services/adnetworks/AdScreen.h"
#include "support/EngineFixture.h"

namespace adnetworktest {

// Unit ids of each network's form.
inline const std::string kUnitA = "ca-app-pub-1234567890123456/1234567890";
inline const std::string kOtherUnitA = "ca-app-pub-1234567890123456/9876543210";
inline const std::string kUnitF = "123456789012345_678901234567890";
inline const std::string kOtherUnitF = "123456789012345_111111111111111";
inline const std::string kVideoU = "video";
inline const std::string kRewardedU = "rewardedVideo";
inline const std::string kBannerU = "banner";
inline const std::string kGameIdU = "1234567";

// What loading one ad got, as the network's SDK reported it.
struct LoadRecord {
    int loaded = 0;
    int failed = 0;
    std::string lastError;
    // Real seconds from the load call to its first answer.
    std::optional<double> firstAnswerAfter;

    int Answers() const { return loaded + failed; }
};

// One ad of one network, loaded through that network's SDK facade: network A's banner view (whose
// failures carry a message), network F's interstitial, network U's placement.
class LoadProbe {
public:
    virtual ~LoadProbe() = default;
    virtual void Load() = 0;
    // Frees the SDK's ad object, as a game that lets go of it does.
    virtual void Destroy() = 0;

    LoadRecord record;
};

std::unique_ptr<LoadProbe> MakeLoadProbe(services::AdNetwork network, const std::string& unitId,
                                         engine::SceneObject& eventObject);
// A unit id of the network's form.
const std::string& UnitOf(services::AdNetwork network);

// Names a test case after its network ("A"), or after a case's `name`.
struct NetworkCaseName {
    std::string operator()(const ::testing::TestParamInfo<services::AdNetwork>& param) const {
        return std::string(services::AdNetworkName(param.param));
    }
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};

// A headless engine, fresh ad networks configured from JSON over the built-in settings, and helpers to
// run until something happens.
class AdNetworkTest : public testsupport::EngineTest {
protected:
    static constexpr uint32_t kSeed = 5;
    static constexpr double kPatienceSeconds = 60.0;

    // The built-in settings with `json` applied; every network started (A and U explicitly, F by its
    // first object).
    void Configure(const std::string& json, uint32_t seed = kSeed);
    void StartNetworks();
    // A fresh engine on a named device profile; before Configure.
    void UseDevice(std::string_view profileId);
    // Runs frames until `done` or the patience runs out; true when it happened.
    bool RunUntil(const std::function<bool()>& done, double patienceSeconds = kPatienceSeconds);
    double RealNow() const { return engine->Time().RealTime(); }
    services::AdScreen& Screen() { return services::AdScreen::Instance(); }
    // The scene object network F's ad objects are registered with.
    engine::SceneObject& EventObject();

    services::AdNetworkSettings settings;
    // What the SDKs' handlers were told, in order.
    std::vector<std::string> events;

private:
    engine::SceneObject* m_eventObject = nullptr;
};

}  // namespace adnetworktest
