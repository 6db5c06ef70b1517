/*
 * Checks how the command line chooses between validating the content and playing the game. The
 * tests only parse arguments and look at the resulting options, exit code and message; neither
 * command is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParseArguments.h"
#include "app/Options.h"
#include "support/TempFolder.h"

namespace {

using apptest::Parse;

TEST(ValidateContentCommandTest, SubcommandSelectsValidationWithTheResourceFolderGivenBeforeOrAfterIt) {
    const testsupport::TempFolder folder;
    // The same arguments in both orders, which must give the same result.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"validate-content", "--resources", folder.Path().string()},
          std::vector<std::string>{"--resources", folder.Path().string(), "validate-content"}}) {
        const app::ParseResult parsed = Parse(args);
        // An exit code means that the program should stop instead of running a command.
        ASSERT_FALSE(parsed.exitCode) << parsed.message;
        EXPECT_EQ(parsed.options.command, app::Command::ValidateContent);
        EXPECT_EQ(parsed.options.resourceDirectory, folder.Path());
    }
}

TEST(ValidateContentCommandTest, WithoutTheSubcommandTheGameIsPlayed) {
    // Another option is given, to show that options alone do not select a subcommand.
    const app::ParseResult parsed = Parse({"--headless"});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_EQ(parsed.options.command, app::Command::Play);
}

TEST(ValidateContentCommandTest, UnknownArgumentAfterTheSubcommandStopsTheProgramNamingIt) {
    const app::ParseResult parsed = Parse({"validate-content", "--everything"});
    // Must hold before the code is dereferenced below.
    ASSERT_TRUE(parsed.exitCode);
    EXPECT_NE(*parsed.exitCode, 0);
    EXPECT_NE(parsed.message.find("--everything"), std::string::npos) << parsed.message;
}

}  // namespace
