/*
 * Checks where the game looks for its content and what it reports about the place it took. The
 * first two tests build small folder trees under a temporary root and pass the program's folder
 * through ResourcePlaces to FindResources. The last two go through the command line parser, to
 * show that --resources outranks KALO_RESOURCES and that the search is used without either.
 */
#include "app/ResourceFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParseArguments.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

using testsupport::ScopedEnvironment;
using testsupport::TempFolder;

// The paths here are relative to the temporary root, which differs on each run.
struct PlaceCase {
    std::string name;
    // Where the program lies, and the content folders that hold a skin table, under the temporary root.
    std::string programFolder;
    std::vector<std::string> content;
    std::string expectedFolder;
    std::string expectedOrigin;
};

TEST(ResourceFolderTest, TheFirstPlaceHoldingTheContentIsTakenInTheOrderBuildRepositoryInstalled) {
    // Where two folders hold content, the case fixes which one wins. From repo/build/release/app
    // there is nothing in repo/build/release/resources, so the search goes on to repo/resources,
    // three levels above the program.
    const std::vector<PlaceCase> cases = {
        {"installed alone", "usr/bin", {"usr/share/kalogame"}, "usr/share/kalogame", "installed"},
        {"build tree before repository",
         "repo/build/dev/app",
         {"repo/build/dev/resources", "repo/resources"},
         "repo/build/dev/resources",
         "build tree"},
        {"repository of a preset build",
         "repo/build/release/app",
         {"repo/resources"},
         "repo/resources",
         "repository"},
        {"repository before installed",
         "repo/build/usr/bin",
         {"repo/resources", "repo/build/usr/share/kalogame"},
         "repo/resources",
         "repository"},
    };
    for (const PlaceCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new root for each case, so content written for one cannot satisfy the next.
        const TempFolder root;
        for (const std::string& folder : test.content) {
            // The skin table is what marks a folder as content; an empty list is enough for the
            // search.
            root.Write(folder + "/Table/skin.0.json", "[]");
        }
        const app::ResourceSearch search =
            app::FindResources(app::ResourcePlaces(root.Path() / test.programFolder));
        ASSERT_TRUE(search.found.has_value()) << search.error;
        EXPECT_EQ(search.found->folder, root.Path() / test.expectedFolder);
        EXPECT_EQ(search.found->origin, test.expectedOrigin);
    }
}

TEST(ResourceFolderTest, AFolderWithoutTheSkinTableIsPassedOverAndNoneFoundNamesEveryPlace) {
    const TempFolder root;
    // The folder exists and holds a file, yet lacks the table, so its mere existence must not be
    // enough.
    root.Write("opt/game/resources/readme.txt", "not the game's");
    const app::ResourceSearch search = app::FindResources(app::ResourcePlaces(root.Path() / "opt/game/bin"));
    EXPECT_FALSE(search.found.has_value());
    // From opt/game/bin these are the neighbouring resources folder, the one three levels up, and
    // the share folder beside bin.
    for (const std::string place : {"opt/game/resources", "resources", "opt/game/share/kalogame"}) {
        EXPECT_NE(search.error.find((root.Path() / place).string()), std::string::npos) << search.error;
    }
    EXPECT_NE(search.error.find("--resources DIR"), std::string::npos) << search.error;
}

TEST(ResourceFolderTest, TheOptionAndTheEnvironmentNameWhereTheContentCameFrom) {
    const TempFolder given;
    // Stays set to the end of the test, so the second parse sees both the variable and the option,
    // and the option has to win.
    const ScopedEnvironment overridden("KALO_RESOURCES", KALO_SOURCE_RESOURCES);
    EXPECT_EQ(apptest::Parse({}).options.resourceOrigin, "KALO_RESOURCES");
    const app::ParseResult result = apptest::Parse({"--resources", given.Path().string()});
    EXPECT_EQ(result.options.resourceDirectory, given.Path());
    EXPECT_EQ(result.options.resourceOrigin, "--resources");
}

TEST(ResourceFolderTest, WithoutTheEnvironmentTheTestProgramFindsTheBuildTreesContent) {
    const ScopedEnvironment unset("KALO_RESOURCES", "");
    const app::ParseResult result = apptest::Parse({});
    // With an exit code set the options below would mean little, so the parser's message is shown
    // instead.
    ASSERT_FALSE(result.exitCode.has_value()) << result.message;
    EXPECT_EQ(result.options.resourceOrigin, "build tree");
    EXPECT_TRUE(std::filesystem::is_regular_file(result.options.resourceDirectory / "Table/skin.0.json"));
}

}  // namespace
