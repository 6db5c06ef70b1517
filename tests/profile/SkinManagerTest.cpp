/*
 * Writes skin tables into a temporary resource folder, loads them through the skin catalogue and
 * checks the rows, the stored choice, the notifications and the look given to the renderers. The
 * fixtures build on one another: the first supplies a good table and a subscriber, one runs the
 * same test over faulty tables, and one adds picture and material files with objects to dress. The
 * table has to be in place before Init reads it, and the subscription made before Init if its
 * announcement is to be heard.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SpriteRenderer.h"
#include "profile/ProfileTest.h"
#include "profile/SkinManager.h"

namespace profiletest {
namespace {

using KaloGame::Game;
using KaloGame::SkinInfo;
using KaloGame::SkinManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Id 2 stands twice with different values, to show which row a lookup picks. Id 4 has a colour
// that can't be read and a member the catalogue doesn't know.
constexpr std::string_view kTable = R"([
    {"SkinId": 1, "SkinSprite": "Skin/hole_1", "HolePart2Mat": "Material/part2_1",
     "HolePart4Mat": "Material/part4_1", "SuccFxColor": "#FFD700"},
    {"SkinId": 2, "SkinSprite": "Skin/hole_2", "HolePart2Mat": "Material/part2_2",
     "HolePart4Mat": "Material/part4_2", "SuccFxColor": "red"},
    {"SkinId": 3, "SkinSprite": "Skin/hole_3", "HolePart2Mat": "Material/part2_3",
     "HolePart4Mat": "Material/part4_3", "SuccFxColor": "#00FF0080"},
    {"SkinId": 2, "SkinSprite": "Skin/hole_2b", "HolePart2Mat": "Material/part2_2b",
     "HolePart4Mat": "Material/part4_2b", "SuccFxColor": "blue"},
    {"SkinId": 4, "SkinSprite": "Skin/hole_4", "HolePart2Mat": "Material/part2_4",
     "HolePart4Mat": "Material/part4_4", "SuccFxColor": "nocolour", "Note": "other members are ignored"}
])";

// A 1 x 1 RGBA picture.
constexpr char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
    "\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00"
    "\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

class SkinManagerTest : public ProfileTest {
protected:
    SkinManagerTest() { WriteTable(kTable); }

    // The path is the same each time, so a later call replaces the table the constructor wrote.
    void WriteTable(std::string_view text) { resources.Write("Table/skin.0.json", text); }

    // The catalogue of this start, with a subscriber writing down every notification.
    SkinManager& Catalogue() {
        // After a Restart this is a new catalogue, and the assignment below moves the fixture's
        // subscription over to it.
        SkinManager& skins = Game::SkinManager();
        subscription = skins.onSkinChanged.Subscribe([this](int id) { notified.push_back(id); });
        return skins;
    }

    std::vector<int> notified;
    // Declared after the vector its callback writes to, so it is destroyed first.
    KaloGame::Signal<SkinManager, int>::Subscription subscription;
};

std::vector<int> Ids(const std::vector<SkinInfo>& rows) {
    std::vector<int> ids;
    for (const SkinInfo& row : rows) {
        ids.push_back(row.SkinId);
    }
    return ids;
}

TEST_F(SkinManagerTest, WithNothingStoredTheCurrentSkinIs1AndInitAnnouncesIt) {
    SkinManager& skins = Catalogue();
    // The default holds even before Init has read the table.
    EXPECT_EQ(skins.CurrentSkinId(), 1);
    EXPECT_TRUE(skins.Init().Ok());
    EXPECT_THAT(notified, ElementsAre(1));
    // Init stores the default as well as announcing it.
    EXPECT_EQ(store().GetInt("CurrentSkinId"), 1);
    // Every row is kept in file order, the second row with id 2 included.
    EXPECT_THAT(Ids(skins.SkinList), ElementsAre(1, 2, 3, 2, 4));
    EXPECT_EQ(skins.CurrentSkin().SkinSprite, "Skin/hole_1");
}

TEST_F(SkinManagerTest, TheChosenSkinIsAnnouncedAtTheNextStart) {
    Catalogue().Init();
    Game::SkinManager().SetCurrentSkinId(3);
    EXPECT_THAT(notified, ElementsAre(1, 3));

    // The catalogue and the engine are thrown away here, so the choice can only come back from the
    // stored preferences. The table is still there because the folder belongs to the fixture.
    Restart(kToday);
    // Leaves out the 1 and 3 heard before the restart, so that what follows belongs to the new
    // start.
    notified.clear();
    SkinManager& skins = Catalogue();
    skins.Init();
    EXPECT_THAT(notified, ElementsAre(3));
    const SkinInfo current = skins.CurrentSkin();
    EXPECT_EQ(current.SkinId, 3);
    EXPECT_EQ(current.SkinSprite, "Skin/hole_3");
    EXPECT_EQ(current.HolePart2Mat, "Material/part2_3");
    EXPECT_EQ(current.HolePart4Mat, "Material/part4_3");
    EXPECT_EQ(current.SuccFxColor, "#00FF0080");
}

TEST_F(SkinManagerTest, EveryWriteIsStoredAndAnnouncedEvenUnchangedOrWithoutARow) {
    SkinManager& skins = Catalogue();
    skins.Init();
    skins.SetCurrentSkinId(2);
    skins.SetCurrentSkinId(2);
    skins.SetCurrentSkinId(99);
    // The 1 comes from Init. The repeated 2 shows that a write isn't compared with the value
    // before it, and 99 that it isn't checked against the table.
    EXPECT_THAT(notified, ElementsAre(1, 2, 2, 99));
    EXPECT_EQ(store().GetInt("CurrentSkinId"), 99);
    // An id of 0 marks the empty row given when no row matches.
    EXPECT_EQ(skins.CurrentSkin().SkinId, 0);
}

TEST_F(SkinManagerTest, SubscribersAreCalledInOrderUntilTheyUnsubscribe) {
    SkinManager& skins = Catalogue();
    std::vector<int> second;
    // Multiplied by ten so that the two subscribers' values can't be confused. Init isn't called
    // in this test, so neither list starts with a 1.
    auto other = skins.onSkinChanged.Subscribe([&](int id) { second.push_back(id * 10); });
    skins.SetCurrentSkinId(2);
    subscription.Unsubscribe();
    skins.SetCurrentSkinId(3);
    EXPECT_THAT(notified, ElementsAre(2));
    EXPECT_THAT(second, ElementsAre(20, 30));
}

TEST_F(SkinManagerTest, LookupsGiveTheFirstRowWithTheIdOrAnEmptyRow) {
    SkinManager& skins = Catalogue();
    skins.Init();
    // The later row with this id has "Skin/hole_2b".
    EXPECT_EQ(skins.GetSkinInfo(2).SkinSprite, "Skin/hole_2");
    EXPECT_EQ(skins.GetSkinInfo(4).HolePart4Mat, "Material/part4_4");
    const SkinInfo missing = skins.GetSkinInfo(99);
    EXPECT_EQ(missing.SkinId, 0);
    EXPECT_TRUE(missing.SkinSprite.empty());
    EXPECT_TRUE(missing.HolePart2Mat.empty());
    EXPECT_TRUE(missing.HolePart4Mat.empty());
    EXPECT_TRUE(missing.SuccFxColor.empty());
}

TEST_F(SkinManagerTest, ASkinIsOfferedAfterLevels3And10And20Only) {
    // Init isn't called: the answer depends on the level alone, not on the rows loaded.
    const SkinManager& skins = Game::SkinManager();
    for (const int level : {3, 10, 20}) {
        EXPECT_TRUE(skins.CanReward(level)) << level;
    }
    // The neighbours of each level catch an off-by-one, -3 a lost sign, and 30 a rule that takes
    // every multiple of ten.
    for (const int level : {-3, 0, 1, 2, 4, 9, 11, 19, 21, 30}) {
        EXPECT_FALSE(skins.CanReward(level)) << level;
    }
}

// One faulty table: no text means the file is missing, and the named pieces must all appear in the
// error. The views point at string literals, which live as long as the program.
struct FaultyTable {
    const char* name;
    std::optional<std::string_view> text;
    std::vector<std::string_view> named;
};

class FaultySkinTableTest : public SkinManagerTest, public ::testing::WithParamInterface<FaultyTable> {};

TEST_P(FaultySkinTableTest, InitReportsTheFaultAndLeavesTheCatalogueEmpty) {
    if (GetParam().text) {
        WriteTable(*GetParam().text);
    } else {
        // The fixture's constructor has already written the good table, so a missing file has to
        // be made by deleting it.
        std::filesystem::remove(resources.Path() / "Table/skin.0.json");
    }
    SkinManager& skins = Catalogue();
    const SkinManager::InitResult result = skins.Init();
    EXPECT_FALSE(result.Ok());
    EXPECT_THAT(result.error, HasSubstr("Table/skin.0.json"));
    // The path of the table is expected for every fault; these pieces say where in it the fault
    // lies.
    for (const std::string_view named : GetParam().named) {
        EXPECT_THAT(result.error, HasSubstr(std::string(named)));
    }
    EXPECT_THAT(skins.SkinList, IsEmpty());
    EXPECT_THAT(notified, IsEmpty());
    // Init stops before it stores or announces the default, so a faulty table leaves no trace in
    // the preferences.
    EXPECT_FALSE(store().HasKey("CurrentSkinId"));
    // One fault gives exactly one log line, and it carries the same text that the caller receives.
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Error);
    EXPECT_THAT(log->Lines()[0].text, HasSubstr(result.error));
}

// Places are given as JSON pointers: "/1/SkinId" is the SkinId of the second row. In that case the
// first row is good, which shows that good rows aren't kept when a later one fails. 1e400 is too
// large for a double, whose limit is about 1.8e308, and "skinId" fails because member names are
// case-sensitive. The lambda turns each name into part of the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultySkinTableTest,
    ::testing::Values(
        FaultyTable{"Missing", std::nullopt, {}},
        FaultyTable{"NotJson", "[{\"SkinId\": 1,", {"invalid JSON"}},
        FaultyTable{"NumberBeyondADouble", "[{\"SkinId\": 1e400}]", {"invalid JSON"}},
        FaultyTable{"NotAnArray", R"({"SkinId": 1})", {"array"}},
        FaultyTable{"RowNotAnObject", "[1]", {"/0", "object"}},
        FaultyTable{"IdNotANumber",
                    R"([{"SkinId": 1, "SkinSprite": "s", "HolePart2Mat": "a", "HolePart4Mat": "b",
                    "SuccFxColor": "red"}, {"SkinId": "two", "SkinSprite": "s", "HolePart2Mat": "a",
                    "HolePart4Mat": "b", "SuccFxColor": "red"}])",
                    {"/1/SkinId", "integer"}},
        FaultyTable{"IdAFraction",
                    R"([{"SkinId": 1.5, "SkinSprite": "s", "HolePart2Mat": "a", "HolePart4Mat": "b",
                    "SuccFxColor": "red"}])",
                    {"/0/SkinId"}},
        FaultyTable{"SpriteNotAString",
                    R"([{"SkinId": 1, "SkinSprite": 5, "HolePart2Mat": "a", "HolePart4Mat": "b",
                    "SuccFxColor": "red"}])",
                    {"/0/SkinSprite", "string"}},
        FaultyTable{"MemberMissing",
                    R"([{"SkinId": 1, "SkinSprite": "s", "HolePart2Mat": "a", "HolePart4Mat": "b"}])",
                    {"/0", "SuccFxColor"}},
        FaultyTable{"MemberInOtherCase",
                    R"([{"skinId": 1, "SkinSprite": "s", "HolePart2Mat": "a",
                    "HolePart4Mat": "b", "SuccFxColor": "red"}])",
                    {"/0", "\"SkinId\""}}),
    [](const ::testing::TestParamInfo<FaultyTable>& testInfo) { return testInfo.param.name; });

class SkinApplyTest : public SkinManagerTest {
protected:
    // Only skins 1 and 4 get files, so these are the only rows that tests here can apply in full.
    SkinApplyTest() {
        for (const std::string_view picture : {"Skin/hole_1", "Skin/hole_4"}) {
            // The length is given because the picture contains zero bytes that would end a C
            // string early. The minus one leaves out the zero that the literal adds at its end.
            resources.Write(std::string(picture) + ".png", std::string_view(kPng, sizeof kPng - 1));
        }
        for (const std::string_view material :
             {"Material/part2_1", "Material/part4_1", "Material/part2_4", "Material/part4_4"}) {
            resources.Write(std::string(material) + ".json", R"({"color": [1, 0, 0, 1]})");
        }
        Catalogue().Init();
        // Cleared after Init so that the tests see only the lines that Apply causes.
        log.Clear();
    }

    void Apply(int id) { Game::SkinManager().GetSkinInfo(id).Apply(sprite, part2, part4, success); }

    // These initialisers run before the constructor's body but after the base constructors, which
    // have already started the engine.
    engine::SpriteRenderer& sprite = scene().CreateObject("Hole").AddComponent<engine::SpriteRenderer>();
    engine::MeshRenderer& part2 = scene().CreateObject("Part2").AddComponent<engine::MeshRenderer>();
    engine::MeshRenderer& part4 = scene().CreateObject("Part4").AddComponent<engine::MeshRenderer>();
    engine::ParticleEffect& success =
        scene().CreateObject("SuccessCircle").AddComponent<engine::ParticleEffect>();
};

TEST_F(SkinApplyTest, DressesTheHoleWithTheRowsSpriteMaterialsAndColour) {
    Apply(1);
    ASSERT_NE(sprite.GetSprite(), nullptr);
    EXPECT_EQ(sprite.GetSprite()->path, "Skin/hole_1");
    // A second lookup gives the very same sprite object, not another one loaded from the same
    // file.
    EXPECT_EQ(sprite.GetSprite(), Game::SkinManager().GetSkinInfo(1).GetSkinSprite());
    ASSERT_NE(part2.GetMaterial(), nullptr);
    ASSERT_NE(part4.GetMaterial(), nullptr);
    EXPECT_EQ(part2.GetMaterial()->path, "Material/part2_1");
    EXPECT_EQ(part4.GetMaterial()->path, "Material/part4_1");
    // "#FFD700" is 255, 215 and 0, and a colour without an alpha part is opaque.
    EXPECT_EQ(success.StartColor(), engine::Color(1.0f, 215 / 255.0f, 0.0f, 1.0f));
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(SkinApplyTest, AColourThatIsNoColourLeavesTheEffectAsItWasButChangesTheRest) {
    // Gives the effect a known gold first, so that an unchanged colour can be told from a default
    // one.
    Apply(1);
    Apply(4);
    EXPECT_EQ(sprite.GetSprite()->path, "Skin/hole_4");
    EXPECT_EQ(part2.GetMaterial()->path, "Material/part2_4");
    EXPECT_EQ(part4.GetMaterial()->path, "Material/part4_4");
    EXPECT_EQ(success.StartColor(), engine::Color(1.0f, 215 / 255.0f, 0.0f, 1.0f));
    // The unreadable colour costs one warning that quotes the text, and the sprite and both
    // materials are still changed.
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_THAT(log->Lines()[0].text, HasSubstr("\"nocolour\""));
}

}  // namespace
}  // namespace profiletest
