/*
 * Checks where the tuning and remote-config files are looked for, by setting the two environment
 * variables for each case and asking for both paths.
 */
#include "app/ConfigPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScopedEnvironment.h"

namespace {

using testsupport::ScopedEnvironment;

struct OverrideCase {
    std::string xdgConfigHome;
    std::string home;
    std::filesystem::path expected;
    std::filesystem::path expectedRemoteConfig;
};

TEST(ConfigPathsTest, UserConfigFilesFollowXdgConfigHomeThenTheHomeFolder) {
    const std::vector<OverrideCase> cases = {
        {"/tmp/kalo-xdg-config", "/tmp/kalo-home", "/tmp/kalo-xdg-config/kalogame/tuning.json",
         "/tmp/kalo-xdg-config/kalogame/remote-config.json"},
        {"", "/tmp/kalo-home", "/tmp/kalo-home/.config/kalogame/tuning.json",
         "/tmp/kalo-home/.config/kalogame/remote-config.json"},
        {"", "", "", ""},
    };
    for (const OverrideCase& entry : cases) {
        SCOPED_TRACE("XDG_CONFIG_HOME=" + entry.xdgConfigHome + " HOME=" + entry.home);
        // Both variables are set in each case, so values from the machine running the test cannot
        // decide the result. XDG_CONFIG_HOME wins when it names a folder, and kalogame is appended
        // directly; the fallback through HOME puts .config in between.
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", entry.xdgConfigHome);
        const ScopedEnvironment home("HOME", entry.home);
        EXPECT_EQ(app::DefaultTuningOverride(), entry.expected);
        EXPECT_EQ(app::DefaultRemoteConfigFile(), entry.expectedRemoteConfig);
    }
}

}  // namespace
