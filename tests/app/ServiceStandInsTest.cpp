#include "app/ServiceStandIns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/EventLogService.h"
#include "platform/services/LocalEventLog.h"
#include "platform/services/RemoteConfigService.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

class ServiceStandInsTest : public testsupport::EngineTest {
protected:
    // The banner value the remote configuration server answers with, once fetched and activated.
    std::string FetchedBanner() {
        services::RemoteConfigService& service = services::RemoteConfigService::Instance();
        bool done = false;
        service.FetchAsync({}, [&done](const services::FetchTask&) { done = true; });
        // Stops at the first frame after the callback has run. The limit turns a fetch that does
        // not complete within 500 frames into a failed expectation instead of a hang.
        for (int frame = 0; frame < kPatienceFrames && !done; ++frame) {
            Frames(1);
        }
        EXPECT_TRUE(done);
        service.ActivateFetched();
        return service.GetValueString("ad_banner");
    }

    static constexpr int kPatienceFrames = 500;
    testsupport::TempFolder config{"kalo-config"};
};

TEST_F(ServiceStandInsTest, TheRunsCountryRemoteValuesAndEventLogReachTheServices) {
    app::Options options;
    options.country = "DE";
    options.remoteConfigFile = config.Write("given.json", R"({"ad_banner": "from the command line"})");
    options.dataDirectory = dataFolder.Path();
    app::InstallServiceStandIns(*engine, options);

    EXPECT_EQ(services::DeviceBridge::Instance().SystemRegion(), "DE");
    EXPECT_EQ(FetchedBanner(), "from the command line");
    services::EventLogService::Instance().LogEvent("[kalo]init ads");
    std::ifstream events(dataFolder.Path() / services::LocalEventLog::kFileName);
    std::string line;
    ASSERT_TRUE(std::getline(events, line));
    EXPECT_NE(line.find("\"[kalo]init ads\""), std::string::npos) << line;
}

TEST_F(ServiceStandInsTest, WithoutAFileTheUsersConfigFolderServesAndNoCountryLeavesTheSystemRegion) {
    // Both variables must be set before the install. The locale fr_FR.UTF-8 is where the region FR
    // expected below comes from.
    const testsupport::ScopedEnvironment xdg("XDG_CONFIG_HOME", config.Path().string());
    const testsupport::ScopedEnvironment all("LC_ALL", "fr_FR.UTF-8");
    config.Write("kalogame/remote-config.json", R"({"ad_banner": "from the config folder"})");
    // A country set earlier: installing without one has to clear it, or SystemRegion would still
    // answer US.
    services::DeviceBridge::Instance().SetCountryOverride("US");
    app::Options options;
    options.dataDirectory = dataFolder.Path();
    app::InstallServiceStandIns(*engine, options);

    EXPECT_EQ(services::DeviceBridge::Instance().SystemRegion(), "FR");
    EXPECT_EQ(FetchedBanner(), "from the config folder");
}

}  // namespace
