/*
 * Implements the shared ad network fixture and one load probe per network. Each probe hooks its
 * SDK's callbacks when it is built and turns them into one common record of counts, last error and
 * time to the first answer. The fixture turns JSON into settings, hands them to the simulator,
 * starts the networks and steps the engine frame by frame until a condition holds. Replacing the
 * engine comes first, then Configure, then StartNetworks.
 */
#include "platform/services/adnetworks/AdNetworkFixture.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/adnetworks/AdNetworkSettingsFile.h"
#include "platform/services/adnetworks/AdNetworkSimulator.h"
#include "platform/services/adnetworks/NetworkABannerView.h"
#include "platform/services/adnetworks/NetworkASdk.h"
#include "platform/services/adnetworks/NetworkFInterstitialAd.h"
#include "platform/services/adnetworks/NetworkUAds.h"
#include "platform/services/adnetworks/NetworkUBanner.h"

namespace adnetworktest {

namespace {

using services::AdNetwork;

// Asks for the current engine on each call, so a probe needs no engine handed to it.
double Now() {
    return engine::Engine::Current().Time().RealTime();
}

// Counts the answers and notes when the first came.
class RecordingProbe : public LoadProbe {
protected:
    // Has to run before the SDK's load call, so that the clock is set whenever the answer comes. A
    // load at 10.0 answered at 12.3 gives a first answer after 2.3 seconds; later answers leave
    // that figure alone.
    void Started() { m_loadedAt = Now(); }
    void Answered(bool filled, const std::string& error) {
        if (!record.firstAnswerAfter) {
            record.firstAnswerAfter = Now() - m_loadedAt;
        }
        // The conditional yields the counter itself, so the increment lands in the record.
        // `lastError` is kept when a later load fills.
        ++(filled ? record.loaded : record.failed);
        if (!filled) {
            record.lastError = error;
        }
    }

private:
    double m_loadedAt = 0.0;
};

class ProbeA final : public RecordingProbe {
public:
    explicit ProbeA(const std::string& unitId)
        : m_view(std::in_place, unitId, services::NetworkAAdSize::Banner(),
                 services::NetworkAAdPosition::Bottom) {
        // The handlers capture this probe, so it must stay at one address; callers hold it through
        // a unique_ptr.
        m_view->Events().OnAdLoaded = [this](const services::NetworkAEventSender&) { Answered(true, ""); };
        m_view->Events().OnAdFailedToLoad = [this](const services::NetworkAEventSender&,
                                                   const services::NetworkALoadError& error) {
            Answered(false, error.Message);
        };
    }
    void Load() override {
        Started();
        m_view->LoadAd();
    }
    // Ends the view's life while the probe and its record live on, so answers that come later can
    // still be counted. Load must not be called after this, as the optional is empty.
    void Destroy() override { m_view.reset(); }

private:
    std::optional<services::NetworkABannerView> m_view;
};

class ProbeF final : public RecordingProbe {
public:
    ProbeF(const std::string& unitId, engine::SceneObject& eventObject) : m_ad(std::in_place, unitId) {
        // The ad is registered with the scene object before any load is asked for.
        m_ad->Register(eventObject);
        m_ad->Events().DidLoad = [this] { Answered(true, ""); };
        m_ad->Events().DidFailWithError = [this](const std::string& error) { Answered(false, error); };
    }
    void Load() override {
        Started();
        m_ad->LoadAd();
    }
    void Destroy() override { m_ad.reset(); }

private:
    std::optional<services::NetworkFInterstitialAd> m_ad;
};

// Network U names no placement in its errors' arguments, so any error counts for the probe's placement.
class ProbeU final : public RecordingProbe, public services::NetworkUListener {
public:
    explicit ProbeU(std::string placementId) : m_placementId(std::move(placementId)) {
        // Network U has no ad object to hook handlers on: its callbacks come through listeners and
        // carry the placement id.
        services::NetworkUAds::AddListener(*this);
    }
    void Load() override {
        Started();
        // The banner has a load call of its own, but its answers arrive through the same listener
        // as those of the other placements.
        if (IsBanner()) {
            services::NetworkUBanner::Load(m_placementId);
        } else {
            services::NetworkUAds::Load(m_placementId);
        }
    }
    void Destroy() override {
        // A failed ASSERT returns from this function, so Hide is not reached for a full-screen
        // placement.
        ASSERT_TRUE(IsBanner()) << "only network U's banner is ever released";
        services::NetworkUBanner::Hide(true);
    }

    void OnAdsReady(const std::string& placementId) override {
        // Other placements' ready calls arrive here as well. A probe for "banner" must not count
        // one for "rewardedVideo".
        if (placementId == m_placementId) {
            Answered(true, "");
        }
    }
    void OnAdsDidError(const std::string& message) override { Answered(false, message); }
    void OnAdsDidStart(const std::string&) override {}
    void OnAdsDidFinish(const std::string&, services::NetworkUShowResult) override {}

private:
    bool IsBanner() const { return m_placementId == kBannerU; }

    std::string m_placementId;
};

}  // namespace

std::unique_ptr<LoadProbe> MakeLoadProbe(AdNetwork network, const std::string& unitId,
                                         engine::SceneObject& eventObject) {
    switch (network) {
        case AdNetwork::A:
            return std::make_unique<ProbeA>(unitId);
        case AdNetwork::F:
            return std::make_unique<ProbeF>(unitId, eventObject);
        case AdNetwork::U:
            return std::make_unique<ProbeU>(unitId);
    }
    // Reached only by a value that is none of the enumerators.
    return nullptr;
}

const std::string& UnitOf(AdNetwork network) {
    switch (network) {
        case AdNetwork::A:
            return kUnitA;
        case AdNetwork::F:
            return kUnitF;
        case AdNetwork::U:
            return kVideoU;
    }
    return kUnitA;
}

void AdNetworkTest::Configure(const std::string& json, uint32_t seed) {
    // Starts again from the built-in settings, so a second Configure in one test does not inherit
    // values from the first.
    settings = services::AdNetworkSettings{};
    const std::vector<engine::JsonFault> faults =
        services::ApplyAdNetworkSettings(nlohmann::json::parse(json), settings);
    for (const engine::JsonFault& fault : faults) {
        // Reports the fault without stopping, so a test with several mistakes in its JSON lists
        // them all. Text that is not JSON at all makes the parse above throw.
        ADD_FAILURE() << "test settings: " << engine::FormatFault("", fault);
    }
    services::AdNetworkSimulator::Configure(settings, seed);
}

void AdNetworkTest::StartNetworks() {
    services::NetworkASdk::Initialize({});
    services::NetworkUAds::Initialize(kGameIdU);
    // Started directly in the simulator, so tests need not create an ad object for F first. No
    // callbacks are passed, since the wait below polls for all three.
    services::AdNetworkSimulator::Of(AdNetwork::F).Start({});
    ASSERT_TRUE(RunUntil([] {
        return services::AdNetworkSimulator::Of(AdNetwork::A).Started() &&
               services::AdNetworkSimulator::Of(AdNetwork::F).Started() &&
               services::NetworkUAds::IsInitialized();
    }));
}

void AdNetworkTest::UseDevice(std::string_view profileId) {
    const engine::DeviceProfile* profile = engine::FindDeviceProfile(profileId);
    ASSERT_NE(profile, nullptr) << profileId;
    engine::EngineSettings deviceSettings = Settings();
    deviceSettings.device = *profile;
    // The object lives in the old engine's scene, so the pointer is cleared before that engine
    // goes. The old engine is destroyed before the new one is built, so the two never exist
    // together.
    m_eventObject = nullptr;
    engine.reset();
    engine = std::make_unique<engine::Engine>(deviceSettings);
}

bool AdNetworkTest::RunUntil(const std::function<bool()>& done, double patienceSeconds) {
    const double end = RealNow() + patienceSeconds;
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // that comes true on the last frame still counts. Patience is measured in engine time, which
    // moves on as frames run.
    while (!done()) {
        if (RealNow() >= end) {
            return false;
        }
        Frames(1);
    }
    return true;
}

engine::SceneObject& AdNetworkTest::EventObject() {
    // Created on first use and then shared by all ads of the test, until UseDevice clears it.
    if (m_eventObject == nullptr) {
        m_eventObject = &scene().CreateObject("Ads");
    }
    return *m_eventObject;
}

}  // namespace adnetworktest
