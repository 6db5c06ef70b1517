/*
 * Runs the content validator over the committed resources and over copies broken on purpose.
 * ContentCopy puts the resources in a temporary folder, small JSON helpers find the object to
 * damage, and the table in Breakages pairs each fault with the error it must give. The main test
 * applies the whole table to one copy, validates once, then looks for each expected error and for
 * errors in files left alone. The last two tests check the command's return value and its two
 * output streams.
 */
#include "tools/validator/ContentValidator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameComponents.h"
#include "platform/engine/Template.h"
#include "support/TempFolder.h"

namespace validator {
namespace {

using Json = nlohmann::json;

std::string Describe(const ContentReport& report) {
    std::string text;
    for (const ContentError& error : report.errors) {
        text += error.Text() + "\n";
    }
    return text;
}

// A copy of the committed content in a temporary folder, to break on purpose.
class ContentCopy {
public:
    ContentCopy() {
        std::filesystem::copy(KALO_SOURCE_RESOURCES, m_folder.Path(),
                              std::filesystem::copy_options::recursive);
    }

    const std::filesystem::path& Path() const { return m_folder.Path(); }

    // Reads the file, hands the parsed document to the callback and writes the result back, so
    // later edits build on earlier ones to the same file. Json::parse throws on a missing file or
    // bad JSON, so a file that Replace has spoilt can't be edited afterwards. It can be const
    // because the changes go to disk and not into this object.
    void Edit(const std::string& file, const std::function<void(Json&)>& edit) const {
        Json document = Json::parse(std::ifstream(m_folder.Path() / file));
        edit(document);
        m_folder.Write(file, document.dump());
    }
    void Replace(const std::string& file, std::string_view text) const { m_folder.Write(file, text); }
    void Remove(const std::string& file) const { std::filesystem::remove(m_folder.Path() / file); }

private:
    testsupport::TempFolder m_folder{"kalo-content"};
};

// Gives a reference into the document, so assigning to the result changes the level. Adding or
// erasing children can invalidate it, so use it at once. When no name matches, the test is marked
// as failed but goes on: the shared dummy takes the edit and the child list keeps its members.
Json& Child(Json& parent, std::string_view name) {
    for (Json& child : parent["children"]) {
        if (child["name"] == name) {
            return child;
        }
    }
    ADD_FAILURE() << "no child " << name;
    static Json none;
    return none;
}

// The first child whose own children are the parts of a composite.
Json& FirstComposite(Json& level) {
    for (Json& child : level["children"]) {
        // The tag of the first part decides; value() gives a default where the tag is missing
        // instead of throwing.
        if (child.contains("children") && child["children"][0].value("tag", "") == "change") {
            return child;
        }
    }
    ADD_FAILURE() << "no composite in " << level["name"];
    static Json none;
    return none;
}

// Finds a component by its type the way Child finds a child by its name, with a dummy of its own
// when there is none.
Json& Component(Json& object, std::string_view type) {
    for (Json& component : object["components"]) {
        if (component["type"] == type) {
            return component;
        }
    }
    ADD_FAILURE() << "no " << type << " on " << object["name"];
    static Json none;
    return none;
}

void RemoveComponent(Json& object, std::string_view type) {
    Json& components = object["components"];
    for (auto it = components.begin(); it != components.end(); ++it) {
        if ((*it)["type"] == type) {
            // erase makes the iterator invalid, so the loop has to end here; a second component of
            // the same type would stay.
            components.erase(it);
            return;
        }
    }
    ADD_FAILURE() << "no " << type << " on " << object["name"];
}

// The table is the JSON array itself. Rows behind the erased one move up by one index, which
// matters to errors that name a row by its place.
void RemoveSkinRow(Json& table, int id) {
    for (auto it = table.begin(); it != table.end(); ++it) {
        if ((*it)["SkinId"] == id) {
            table.erase(it);
            return;
        }
    }
    ADD_FAILURE() << "no skin row " << id;
}

Json& SkinRow(Json& table, int id) {
    for (Json& row : table) {
        if (row["SkinId"] == id) {
            return row;
        }
    }
    ADD_FAILURE() << "no skin row " << id;
    static Json none;
    return none;
}

// One deliberate fault and the error it must give.
struct Breakage {
    // The text in what names the case on failure. The path in file is the one the error must
    // carry; apply repeats it on its own, so the two have to agree.
    std::string what;
    std::string file;
    std::function<void(const ContentCopy&)> apply;
    std::string object;   // the error's object starts with this
    std::string message;  // and its message contains this
};

// Built once and shared by the tests. The main test applies the faults from top to bottom to one
// copy, and the command test takes the first. Apart from the three in the skin table, each fault
// has a file of its own, so they don't pile up in one level.
const std::vector<Breakage>& Breakages() {
    static const std::vector<Breakage> cases = {
        {"wrong cube count", "Stage/Stage_3.json",
         [](const ContentCopy& c) {
             // One more than the number found is wrong for any level whose count was right.
             // CubeNum has to be in the root's first component.
             c.Edit("Stage/Stage_3.json", [](Json& l) {
                 l["components"][0]["CubeNum"] = l["components"][0]["CubeNum"].get<int>() + 1;
             });
         },
         "Stage_3", "CubeNum"},
        {"cube too big for the mouth", "Stage/Stage_5.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_5.json", [](Json& l) { Child(l, "Cube_1")["scale"] = {1.4, 1.4, 1.4}; });
         },
         "Stage_5/Cube_1", "across seen from above"},
        {"two cubes in one place", "Stage/Stage_7.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_7.json",
                    [](Json& l) { Child(l, "Cube_2")["position"] = Child(l, "Cube_1")["position"]; });
         },
         "Stage_7/Cube_1", "overlaps Stage_7/Cube_2"},
        {"cube without a rigid body", "Stage/Stage_9.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_9.json", [](Json& l) { RemoveComponent(Child(l, "Cube_1"), "RigidBody"); });
         },
         "Stage_9/Cube_1", "no rigid body"},
        {"bomb without its fire", "Stage/Stage_12.json",
         [](const ContentCopy& c) {
             // The field stays but holds null, unlike the material further down, whose key is
             // taken out.
             c.Edit("Stage/Stage_12.json",
                    [](Json& l) { Component(Child(l, "Bomb_1"), "Bomb")["FireFix"] = nullptr; });
         },
         "Stage_12/Bomb_1", "FireFix"},
        {"cube on the default layer", "Stage/Stage_14.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_14.json", [](Json& l) { Child(l, "Cube_1")["layer"] = 0; });
         },
         "Stage_14/Cube_1", "layer 0"},
        {"misspelt tag", "Stage/Stage_16.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_16.json", [](Json& l) { Child(l, "Cube_1")["tag"] = "cube"; });
         },
         "Stage_16/Cube_1", "unknown tag \"cube\""},
        {"cube in the air", "Stage/Stage_18.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_18.json", [](Json& l) {
                 Json& position = Child(l, "Cube_1")["position"];
                 // Raised from where it stands, so the fault doesn't depend on the height the
                 // level gave it.
                 position[1] = position[1].get<double>() + 3.0;
             });
         },
         "Stage_18/Cube_1", "does not rest at the start"},
        {"cube off the stage", "Stage/Stage_20.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_20.json", [](Json& l) {
                 Child(l, "Cube_1")["position"] = {0.0, 0.25, 6.0};
             });
         },
         "Stage_20/Cube_1", "outside the play area"},
        {"cube high above the stage", "Stage/Stage_21.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_21.json", [](Json& l) {
                 // The cube hangs in mid-air too, so other errors may come with this one; the test
                 // needs just the expected one to be among them.
                 Child(l, "Cube_1")["position"] = {0.0, 40.0, 2.0};
             });
         },
         "Stage_21/Cube_1", "outside the camera's view, less its panels, on desktop (540x1170)"},
        {"cube at the hole's start", "Stage/Stage_22.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_22.json", [](Json& l) {
                 Child(l, "Cube_1")["position"] = {0.0, 0.25, -4.2};
             });
         },
         "Stage_22/Cube_1", "hole's start"},
        {"cube with a child", "Stage/Stage_24.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_24.json", [](Json& l) {
                 Child(l, "Cube_1")["children"] = Json::array({{{"name", "Sticker"}}});
             });
         },
         "Stage_24/Cube_1", "child objects"},
        {"composite without a body", "Stage/Stage_26.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_26.json", [](Json& l) { RemoveComponent(FirstComposite(l), "RigidBody"); });
         },
         "Stage_26/", "parent has no rigid body"},
        {"cube without a material", "Stage/Stage_28.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_28.json",
                    [](Json& l) { Component(Child(l, "Cube_1"), "MeshRenderer").erase("material"); });
         },
         "Stage_28/Cube_1", "material"},
        {"unknown component", "Stage/Stage_30.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_30.json", [](Json& l) {
                 Child(l, "Cube_1")["components"].push_back({{"type", "Spinner"}});
             });
         },
         "", "Spinner"},
        {"impossible mass", "Stage/Stage_32.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_32.json",
                    [](Json& l) { Component(Child(l, "Cube_1"), "RigidBody")["mass"] = -1; });
         },
         "", "mass"},
        {"bombs walling the hole in at its start", "Stage/Stage_34.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_34.json", [](Json& l) {
                 // The same x and depth as the pair in the swallow-spot tests: together with the
                 // circle's edge they shut the hole in. The expected object is a prefix, so
                 // whichever cube is named will do.
                 Child(l, "Bomb_1")["position"] = {-1.7, 0.4, -3.6};
                 Child(l, "Bomb_2")["position"] = {1.7, 0.4, -3.6};
             });
         },
         "Stage_34/Cube_", "cannot be swallowed"},
        {"level asking for more objects than a template may hold", "Stage/Stage_36.json",
         [](const ContentCopy& c) {
             c.Edit("Stage/Stage_36.json", [](Json& l) {
                 // A copy, not a reference: push_back below may move the children and leave a
                 // reference dangling.
                 Json cube = Child(l, "Cube_1");
                 // As many extras as the limit allows, on top of what the level already has, so
                 // the total is over it.
                 for (int i = 0; i < engine::Template::kMaxObjects; ++i) {
                     cube["name"] = "Extra_" + std::to_string(i);
                     l["children"].push_back(cube);
                 }
             });
         },
         "", "objects in one template"},
        {"missing level", "Stage/Stage_50.json",
         [](const ContentCopy& c) { c.Remove("Stage/Stage_50.json"); }, "", "Stage/Stage_50"},
        {"theme without its ground", "Theme/Scene_2.json",
         [](const ContentCopy& c) {
             // The ground is looked up by the name "2", so renaming it is as good as taking it
             // out.
             c.Edit("Theme/Scene_2.json", [](Json& t) { Child(t, "2")["name"] = "Ground"; });
         },
         "Scene_2", "\"2\""},
        {"theme ground without a renderer", "Theme/Scene_1.json",
         [](const ContentCopy& c) {
             c.Edit("Theme/Scene_1.json", [](Json& t) { Child(t, "2")["components"] = Json::array(); });
         },
         "Scene_1/2", "mesh renderer"},
        {"theme that is no JSON", "Theme/Scene_3.json",
         [](const ContentCopy& c) { c.Replace("Theme/Scene_3.json", "{"); }, "", "Scene_3.json"},
        {"missing skin row", "Table/skin.0.json",
         [](const ContentCopy& c) { c.Edit("Table/skin.0.json", [](Json& t) { RemoveSkinRow(t, 3); }); }, "",
         "no row has SkinId 3"},
        {"skin colour that is no colour", "Table/skin.0.json",
         [](const ContentCopy& c) {
             c.Edit("Table/skin.0.json", [](Json& t) { SkinRow(t, 2)["SuccFxColor"] = "golden"; });
         },
         "/1 (SkinId 2)", "\"golden\""},
        {"skin sprite that does not load", "Table/skin.0.json",
         [](const ContentCopy& c) {
             // With SkinId 3 gone this row has moved up to index 2, which the expected "/2 (SkinId
             // 4)" counts on. Dropping the missing-row case would change that index.
             c.Edit("Table/skin.0.json", [](Json& t) { SkinRow(t, 4)["SkinSprite"] = "Sprite/Nowhere"; });
         },
         "/2 (SkinId 4)", "Sprite/Nowhere"},
    };
    return cases;
}

TEST(ContentValidatorTest, CommittedContentIsValid) {
    const ContentReport report = ValidateContent(KALO_SOURCE_RESOURCES, app::RegisterGameComponents);
    EXPECT_TRUE(report.Clean()) << Describe(report);
    // Adding a level, theme or skin means changing these counts and the summary text tested
    // further down.
    EXPECT_EQ(report.levels, 50);
    EXPECT_EQ(report.themes, 3);
    EXPECT_EQ(report.skins, 4);
}

TEST(ContentValidatorTest, EachBrokenRuleIsReportedNamingTheFileAndTheObject) {
    // All the faults go into one copy and one run, so the validator has to carry on past missing
    // and unreadable files.
    const ContentCopy copy;
    std::set<std::string> broken;
    for (const Breakage& breakage : Breakages()) {
        breakage.apply(copy);
        broken.insert(breakage.file);
    }
    const ContentReport report = ValidateContent(copy.Path(), app::RegisterGameComponents);
    const std::string all = Describe(report);

    for (const Breakage& breakage : Breakages()) {
        const bool found =
            std::any_of(report.errors.begin(), report.errors.end(), [&](const ContentError& e) {
                // rfind with position 0 is a prefix test, so "Stage_34/Cube_" accepts any cube of
                // that level; the message may hold its text anywhere.
                return e.file == breakage.file && e.object.rfind(breakage.object, 0) == 0 &&
                       e.message.find(breakage.message) != std::string::npos;
            });
        EXPECT_TRUE(found) << breakage.what << ": no error in " << breakage.file << " at " << breakage.object
                           << " saying " << breakage.message << "; got:\n"
                           << all;
    }
    // The reverse check: a damaged file may give more errors than the expected one, but a file
    // that no case touches must give none.
    for (const ContentError& error : report.errors) {
        EXPECT_EQ(broken.count(error.file), 1u) << "an error in a file left as it was: " << error.Text();
    }
}

TEST(ContentValidatorTest, CommandPrintsTheSummaryAndSucceedsOnValidContent) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunValidateContent(KALO_SOURCE_RESOURCES, app::RegisterGameComponents, out, errors), 0);
    EXPECT_NE(out.str().find("50 levels, 3 themes, 4 skins"), std::string::npos) << out.str();
    EXPECT_EQ(errors.str(), "");
}

TEST(ContentValidatorTest, CommandListsTheErrorsAndFailsOnBrokenContent) {
    const ContentCopy copy;
    // The first case has to stay the cube count of Stage_3, as the text expected below spells it
    // out.
    Breakages().front().apply(copy);
    std::ostringstream out;
    std::ostringstream errors;

    EXPECT_EQ(RunValidateContent(copy.Path(), app::RegisterGameComponents, out, errors), 1);
    EXPECT_NE(errors.str().find("Stage/Stage_3.json: Stage_3: CubeNum is "), std::string::npos)
        << errors.str();
    EXPECT_NE(errors.str().find("1 errors in"), std::string::npos) << errors.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace validator
