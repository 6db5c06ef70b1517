/*
 * Checks how a name sent on the event bus reaches command classes and listeners, and how a command
 * class gets that name. The tag is a specialization of KaloGame::GEvent; GEventClass reads it and
 * creates the command, which the bus runs when the name is sent. Table-driven cases cover the
 * game's own commands, and the other tests cover order, failures, the conversion of a datum and
 * the settable store page. Results are read from the captured log, the journal and the URLs
 * recorded by the device bridge.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/AEventWith.h"
#include "core/BusTest.h"
#include "core/GEventClass.h"
#include "core/GameEventClasses.h"
#include "core/RateEvent.h"
#include "platform/services/DeviceBridge.h"

namespace coretest {

// The least a command needs: the AEvent base and a Run, which does nothing here because the tests
// only create the object.
class Tagged : public KaloGame::AEvent {
protected:
    void Run() override {}
};
// Has no GEvent specialization of its own, which is what shows that a tag is not inherited.
class DerivedFromTagged : public Tagged {};
// Gets a tag below but has no command base, so Create has to turn it down.
struct NotACommand {};

}  // namespace coretest

// A specialization has to stand in a namespace that encloses the template, and coretest does not
// enclose KaloGame, so coretest is closed here and opened again afterwards. It must also come
// before the first use of the tag for that class.
template <>
inline constexpr std::optional<KaloGame::GEventAttribute> KaloGame::GEvent<coretest::Tagged>{
    KaloGame::GEventAttribute("Tagged")};
template <>
inline constexpr std::optional<KaloGame::GEventAttribute> KaloGame::GEvent<coretest::NotACommand>{
    KaloGame::GEventAttribute("NotACommand")};

namespace coretest {
namespace {

using KaloGame::GEventClass;
using KaloGame::RateEvent;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> Texts(const engine::CaptureLogSink& sink) {
    std::vector<std::string> texts;
    for (const engine::LogLine& line : sink.Lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.kalo.game";

struct CommandCase {
    const char* name;
    int urlsOpened;
    // The complete log expected, in order. An empty list demands that nothing is logged.
    std::vector<std::string> logged;
};

class EventCommandTest : public BusTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EventCommandTest, SendingTheNameRunsItsCommandOnce) {
    bus().Send(GetParam().name);
    EXPECT_EQ(services::DeviceBridge::Instance().Urls().Opened().Total(),
              static_cast<uint64_t>(GetParam().urlsOpened));
    // Only a command that opened a page leaves a last URL to compare.
    if (GetParam().urlsOpened > 0) {
        EXPECT_EQ(services::DeviceBridge::Instance().Urls().Opened().Last(),
                  "https://play.google.com/store/apps/details?id=com.kalo.game");
    }
    EXPECT_EQ(Texts(*log), GetParam().logged);
}

// These commands take no datum, so sending 5 has to fail before the body runs. Even Rate opens no
// URL, and the only line logged is the error and not the command's own output.
TEST_P(EventCommandTest, SendingTheNameADatumIsANotImplementedErrorAndRunsNothing) {
    bus().Send(GetParam().name, 5);
    EXPECT_TRUE(services::DeviceBridge::Instance().Urls().Opened().Empty());
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Error);
    EXPECT_THAT(log->Lines()[0].text, HasSubstr("not implemented"));
    EXPECT_THAT(log->Lines()[0].text, HasSubstr(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Commands, EventCommandTest,
                         ::testing::Values(CommandCase{"Rate", 1, {std::string("open URL: ") + kStorePage}},
                                           CommandCase{"Test", 0, {"test"}}, CommandCase{"GotoShop", 0, {}},
                                           CommandCase{"StartGameSolo", 0, {}},
                                           CommandCase{"StartGameVersus", 0, {}},
                                           CommandCase{"ShowRank", 0, {}}),
                         [](const ::testing::TestParamInfo<CommandCase>& testInfo) {
                             return testInfo.param.name;
                         });

TEST_F(BusTest, SendingANameWithNothingUnderItDoesNothingAndLogsNothing) {
    bus().Send("Nobody");
    bus().Send("Nobody", std::string("data"));
    bus().Send("test");  // names are case-sensitive
    EXPECT_TRUE(log->Lines().empty());
    EXPECT_TRUE(services::DeviceBridge::Instance().Urls().Opened().Empty());
}

// Listens to "Test" itself, with or without the datum.
class TestWatcher {
public:
    // Not owned. The test sets it before sending, as OnTestData writes through it without a check.
    Journal* journal = nullptr;

    // Writes to the log and not to the journal, so that its place after the command's own line can
    // be seen.
    void OnTest() { engine::Log::Info("listener"); }
    void OnTestData(const std::any& data) { journal->push_back("data:" + Describe(data)); }

    static std::vector<KaloGame::GEventMethod<TestWatcher>> GEventMethods() {
        // Both methods stand under one name, so a send that suits one of them does not suit the
        // other.
        return {{KaloGame::GEventMethodAttribute("Test"), &TestWatcher::OnTest},
                {KaloGame::GEventMethodAttribute("Test"), &TestWatcher::OnTestData}};
    }
};

TEST_F(BusTest, CommandsRunBeforeListeners) {
    auto watcher = std::make_shared<TestWatcher>();
    watcher->journal = &journal;
    bus().Register(watcher);
    bus().Send("Test");
    // The one-parameter method is the third line: an error, as it was sent no datum.
    ASSERT_EQ(log->Lines().size(), 3u);
    EXPECT_EQ(log->Lines()[0].text, "test");
    EXPECT_EQ(log->Lines()[1].text, "listener");
    EXPECT_EQ(log->Lines()[2].level, engine::LogLevel::Error);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BusTest, AFailingCommandDoesNotStopTheListenersAfterIt) {
    auto watcher = std::make_shared<TestWatcher>();
    watcher->journal = &journal;
    bus().Register(watcher);
    // The command refuses the datum, yet OnTestData still has to receive it. The single "not
    // implemented" line is the command's.
    bus().Send("Test", 4);
    EXPECT_THAT(journal, ElementsAre("data:4"));
    // Contains compares whole lines, so an error that merely mentions the command would not count
    // as its "test" output.
    EXPECT_THAT(Texts(*log), ::testing::Not(::testing::Contains("test")));
    EXPECT_EQ(log->Count("not implemented"), 1u);
}

TEST_F(BusTest, InitKeepsOneInstanceOfEachCommand) {
    // If Init added to the commands already there instead of replacing them, one send would log
    // "test" more than once.
    bus().Init();
    bus().Init();
    bus().Send("Test");
    EXPECT_EQ(log->Count("test"), 1u);
}

TEST(GameEventClassesTest, AreTheSixCommandsTaggedInDeclarationOrder) {
    std::vector<std::string> declared;
    for (const GEventClass& eventClass : KaloGame::GameEventClasses()) {
        ASSERT_TRUE(eventClass.Tag()) << eventClass.Name();
        // Class name and tag are joined by a space, so each entry pins both: RateEvent tagged Rate
        // gives "RateEvent Rate".
        declared.push_back(eventClass.Name() + " " + std::string(eventClass.Tag()->Type));
    }
    EXPECT_THAT(declared, ElementsAre("StartGameSoloEvent StartGameSolo",
                                      "StartGameVersusEvent StartGameVersus", "GotoShopEvent GotoShop",
                                      "RateEvent Rate", "ShowRankEvent ShowRank", "TestEvent Test"));
}

TEST(GEventClassTest, ATagBelongsToItsOwnClassOnly) {
    EXPECT_EQ(GEventClass::Of<Tagged>().Tag()->Type, "Tagged");
    EXPECT_FALSE(GEventClass::Of<DerivedFromTagged>().Tag());
    EXPECT_NE(GEventClass::Of<Tagged>().Create(), nullptr);
}

TEST(GEventClassTest, ATaggedClassThatIsNoCommandIsLoggedByItsSimpleNameAndMakesNone) {
    // There is no engine fixture behind this test, so it captures the log itself.
    engine::ScopedLogCapture log;
    EXPECT_EQ(GEventClass::Of<NotACommand>().Create(), nullptr);
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Error);
    // The name comes without its coretest:: qualifier. The Chinese text says that the class does
    // not inherit IEvent.
    EXPECT_EQ(log->Lines()[0].text, "NotACommand 没有继承IEvent");
}

// Keeps each argument it is run with, so a test sees how often it ran as well as the values.
class IntCommand : public KaloGame::AEventWith<int> {
public:
    std::vector<int> runs;

protected:
    void Run(int a) override { runs.push_back(a); }
};

TEST(AEventWithTest, ConvertsTheDatumOrFailsWithoutRunning) {
    IntCommand command;
    command.Handle(std::any(7));
    // An empty datum and a null one both become the int default, so the command still runs, with 0
    // each time.
    command.Handle(std::any());
    command.Handle(std::any(nullptr));
    EXPECT_THAT(command.runs, ElementsAre(7, 0, 0));

    command.runs.clear();
    try {
        // Text is not parsed: "7" is refused and not turned into 7.
        command.Handle(std::any(std::string("7")));
        ADD_FAILURE() << "a text datum reached an int command";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("invalid conversion"));
    }
    try {
        command.Handle();
        ADD_FAILURE() << "an int command ran without its datum";
    } catch (const std::logic_error& error) {
        // std::invalid_argument is itself a logic_error, so the message is what tells a missing
        // datum from a failed conversion.
        EXPECT_THAT(error.what(), HasSubstr("not implemented"));
    }
    EXPECT_TRUE(command.runs.empty());
}

class StorePageTest : public BusTest {
protected:
    // The store page is static and outlasts the test, so the defaults are put back here, even when
    // an assertion has ended the test early.
    ~StorePageTest() override {
        RateEvent::SetStorePage(RateEvent::kDefaultStoreDetailsAddress, RateEvent::kDefaultPackageId);
    }
};

TEST_F(StorePageTest, TheAppCanSetTheStoreAndItsPackageId) {
    // The id shows that an underscore and a digit are allowed as long as the digit does not begin
    // a part.
    EXPECT_TRUE(RateEvent::SetStorePage("https://store.example/app?id=", "org.example.hole_game2"));
    bus().Send("Rate");
    ASSERT_EQ(services::DeviceBridge::Instance().Urls().Opened().Total(), 1u);
    EXPECT_EQ(services::DeviceBridge::Instance().Urls().Opened().Last(),
              "https://store.example/app?id=org.example.hole_game2");
}

TEST_F(StorePageTest, RefusesAPackageIdOrAddressThatWouldNotOpenThePage) {
    const std::string before = RateEvent::StorePageAddress();
    struct Setting {
        const char* address;
        const char* packageId;
    };
    // In turn: an empty id, one without a dot, an empty part, a part starting with a digit, an
    // ampersand, a space, a trailing dot, and last a well-formed id with a file address.
    for (const Setting setting :
         {Setting{"https://s.example/?id=", ""}, Setting{"https://s.example/?id=", "com"},
          Setting{"https://s.example/?id=", "com..app"}, Setting{"https://s.example/?id=", "1com.app"},
          Setting{"https://s.example/?id=", "com.app&ref=x"},
          Setting{"https://s.example/?id=", "com.app evil"}, Setting{"https://s.example/?id=", "com.app."},
          Setting{"file:///etc/passwd#", "com.app"}}) {
        // Cleared on each round, so that the single line expected belongs to this refusal.
        log.Clear();
        EXPECT_FALSE(RateEvent::SetStorePage(setting.address, setting.packageId)) << setting.packageId;
        ASSERT_EQ(log->Lines().size(), 1u) << setting.packageId;
        EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Error);
        // A refused call must change neither the address nor the id.
        EXPECT_EQ(RateEvent::StorePageAddress(), before);
    }
}

}  // namespace
}  // namespace coretest
