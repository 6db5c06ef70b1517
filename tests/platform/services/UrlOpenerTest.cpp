/*
 * Tests the address filter on its own over a table, then the whole way from the device bridge's
 * OpenUrl. An accepted address goes to the launcher if one is set and is otherwise recorded and
 * logged; a refused one reaches neither and leaves a warning. A fake launcher that writes into the
 * fixture's list shows what got through.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/UrlOpener.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace {

using engine::LogLevel;
using services::IsOpenableUrl;
using services::LaunchResult;
using ::testing::ElementsAre;

// The name comes first in each row because aggregate initialisation fills the base before the
// members.
struct UrlCase : testsupport::NamedCase {
    std::string url;
    bool openable;
};

class OpenableUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrlTest, AcceptsOnlyPlainWebAddresses) {
    EXPECT_EQ(IsOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenableUrlTest,
    ::testing::Values(
        UrlCase{"StorePage", "https://play.google.com/store/apps/details?id=com.kalo.game", true},
        UrlCase{"PlainHttp", "http://example.org", true},
        UrlCase{"UpperCaseWithShellCharacters", "HTTPS://EXAMPLE.ORG/a;b&c|d$(e)", true},
        UrlCase{"File", "file:///etc/passwd", false}, UrlCase{"Script", "javascript:alert(1)", false},
        UrlCase{"OtherScheme", "market://details?id=com.kalo.game", false}, UrlCase{"Option", "-h", false},
        UrlCase{"OptionBeforeAddress", "--help https://example.org", false},
        UrlCase{"NoHost", "https://", false}, UrlCase{"PathInsteadOfHost", "https:///etc/passwd", false},
        UrlCase{"Space", "https://example.org/a b", false},
        UrlCase{"LineBreak", "https://example.org/\nrm -rf ~", false}, UrlCase{"Empty", "", false},
        UrlCase{"LeadingSpace", " https://example.org", false},
        UrlCase{"TooLong", "https://example.org/" + std::string(services::UrlOpener::kMaxUrlLength, 'a'),
                false}),
    testsupport::CaseName{});

// Counts what reaches it and answers with a fixed result.
class FakeLauncher final : public services::UrlLauncher {
public:
    FakeLauncher(std::vector<std::string>& launched, std::string error)
        : m_launched(launched), m_error(std::move(error)) {}
    LaunchResult Launch(const std::string& url) override {
        m_launched.push_back(url);
        // An empty error means the launch succeeded; any other text makes OpenUrl return false.
        return {m_error};
    }

private:
    // Refers to the test's own list, since the launcher itself is handed over through a unique_ptr
    // and the test keeps no pointer to it.
    std::vector<std::string>& m_launched;
    std::string m_error;
};

class UrlOpenerTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> launched;
};

TEST_F(UrlOpenerTest, WithoutLauncherRecordsAcceptedAddresses) {
    EXPECT_TRUE(services::DeviceBridge::Instance().OpenUrl("https://example.org/game"));
    EXPECT_THAT(services::DeviceBridge::Instance().Urls().Opened().Entries(),
                ElementsAre("https://example.org/game"));
    EXPECT_TRUE(log->Contains("open URL: https://example.org/game"));
}

TEST_F(UrlOpenerTest, RefusedAddressReachesNoLauncherAndIsLoggedWithoutLineBreaks) {
    services::DeviceBridge::Instance().Urls().SetLauncher(std::make_unique<FakeLauncher>(launched, ""));
    EXPECT_FALSE(services::DeviceBridge::Instance().OpenUrl("file:///tmp/x\nfake line"));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(services::DeviceBridge::Instance().Urls().Opened().Empty());
    // Exactly one line, asserted first because the checks below index it.
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, LogLevel::Warning);
    // The raw line break in the address appears in the log as a backslash and an n, so an address
    // can't start a log line of its own.
    EXPECT_EQ(log->Lines()[0].text,
              "open URL refused, not a plain http or https address: \"file:///tmp/x\\nfake line\"");
}

TEST_F(UrlOpenerTest, AcceptedAddressGoesToTheLauncherUnchanged) {
    services::DeviceBridge::Instance().Urls().SetLauncher(std::make_unique<FakeLauncher>(launched, ""));
    EXPECT_TRUE(services::DeviceBridge::Instance().OpenUrl("https://example.org/?q=a;b"));
    EXPECT_THAT(launched, ElementsAre("https://example.org/?q=a;b"));
}

TEST_F(UrlOpenerTest, LaunchFailureIsLoggedAndReported) {
    services::DeviceBridge::Instance().Urls().SetLauncher(
        std::make_unique<FakeLauncher>(launched, "cannot start xdg-open: gone"));
    // This address passes the filter, so the false result comes from the launcher's error, which
    // is logged after the "open URL failed: " prefix.
    EXPECT_FALSE(services::DeviceBridge::Instance().OpenUrl("https://example.org"));
    EXPECT_TRUE(log->Contains("open URL failed: cannot start xdg-open: gone"));
}

}  // namespace
