/*
 * Copies object trees from JSON templates in a temporary folder into a scene and checks the
 * result. The fixture writes the files and registers a builder per component type; Copy loads a
 * template through Resources and instantiates it, and the builders read their fields through
 * TemplateFields. Probes write to a shared journal from their hooks, which shows what was already
 * bound when they woke. Faulty input has to give a false result, one error line with file and
 * position, and an empty scene.
 */
#include "platform/engine/Template.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class Counter final : public Component {
public:
    int value = 0;
};

// Writes its hooks into a journal, with what its references show at that moment.
class Probe final : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    Handle<SceneObject> target;
    Handle<Counter> counter;
    Handle<Transform> pivot;
    std::shared_ptr<const TextAsset> note;

protected:
    // Reads through the handles instead of just testing them, so "counter=12" proves that the
    // other object's component already had its value. Empty handles add nothing to the line.
    // `journal` is used unchecked, so the builder must have set it.
    void Awake() override {
        std::string line = "Awake " + label;
        if (target) {
            line += " target=" + target->Name();
        }
        if (counter) {
            line += " counter=" + std::to_string(counter->value);
        }
        if (pivot) {
            line += " pivot=" + pivot->Object().Name();
        }
        journal->push_back(line);
    }
    void OnEnable() override { journal->push_back("OnEnable " + label); }
};

// Has one member for each plain field getter. Count, speed, loop and title start out different
// from the fallbacks used in the test, so a getter that did not deliver its fallback would be
// noticed.
class Tuning final : public Component {
public:
    int count = 0;
    float speed = 0;
    bool loop = false;
    std::string title;
    Vector3 offset;
    Color tint;
    std::vector<std::string> names;
    nlohmann::json extra;
};

// Paths are followed from the template root, whichever object holds the reference: Cube names
// itself as "Cube", and an empty path is the root. The root refers to Hole and Hole refers back to
// the root, so no building order could bind all references as it goes. "counter" is given with a
// component name at the root and without one at Cube, where the type of the field decides.
constexpr std::string_view kLevel = R"({
  "name": "Level", "tag": "Stage", "layer": 3,
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [{"type": "Probe", "label": "root", "target": {"ref": "Hole/Circle2"},
                  "counter": {"ref": "Hole", "component": "Counter"}, "pivot": {"ref": "Hole"},
                  "note": "Notes/hint"}],
  "children": [
    {"name": "Hole", "tag": "Player", "layer": 8, "position": [0, 0, 5],
     "components": [{"type": "Counter", "value": 12}, {"type": "Probe", "label": "hole", "target": {"ref": ""}}],
     "children": [{"name": "Circle2", "active": false,
                   "components": [{"type": "Probe", "label": "circle", "target": {"ref": "."}}]}]},
    {"name": "Cube", "tag": "Cube",
     "components": [{"type": "Probe", "label": "cube", "target": {"ref": "Cube"}, "counter": {"ref": "Hole"}}]}
  ]
})";

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class TemplateTest : public testsupport::EngineTest {
protected:
    TemplateTest() {
        folder.Write("Stage/Stage_1.json", kLevel);
        folder.Write("Notes/hint.txt", "swallow the cubes");
        // Int without a fallback makes "value" required: a Counter without it fails the whole
        // copy.
        registry.Register<Counter>(
            "Counter", [](Counter& counter, TemplateFields& fields) { counter.value = fields.Int("value"); });
        registry.Register<Probe>("Probe", [this](Probe& probe, TemplateFields& fields) {
            // The journal is handed over while the probe is built, which comes before its Awake.
            probe.journal = &journal;
            probe.label = fields.String("label");
            fields.Ref("target", probe.target);
            // Has keeps this field and the two after it optional. "target" is read
            // unconditionally, and templates that need no target write null.
            if (fields.Has("counter")) {
                fields.Ref("counter", probe.counter);
            }
            if (fields.Has("pivot")) {
                fields.Ref("pivot", probe.pivot);
            }
            if (fields.Has("note")) {
                probe.note = fields.Asset<TextAsset>("note");
            }
        });
    }

    // A template that cannot be loaded and one that fails while being built both come back as a
    // false result, so callers need just one check. With the default placement the copy becomes a
    // scene root in its authored pose.
    InstantiateResult Copy(std::string_view path, const Placement& placement = {}) {
        const auto source = resources.Load<Template>(path);
        return source ? source->Instantiate(scene(), registry, resources, placement) : InstantiateResult{};
    }

    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const LogLine& line : log->Lines()) {
            if (line.level == LogLevel::Error) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    // The order of these members matters: `resources` is built from the folder's path, so the
    // folder has to be declared before it.
    testsupport::TempFolder folder{"kalo-templates"};
    Resources resources{folder.Path()};
    ComponentRegistry registry;
    std::vector<std::string> journal;
};

TEST_F(TemplateTest, EachCopyIsAFreshTreeWithNamesTagsLayersAndTransforms) {
    const InstantiateResult first = Copy("Stage/Stage_1");
    const InstantiateResult second = Copy("Stage/Stage_1");

    ASSERT_TRUE(first && second);
    EXPECT_NE(first.object, second.object);
    EXPECT_EQ(scene().Roots().size(), 2u);
    const SceneObject& root = *first.object;
    EXPECT_EQ(root.Name(), "Level");
    EXPECT_EQ(root.Tag(), "Stage");
    EXPECT_EQ(root.Layer(), 3);
    ExpectNear(root.GetTransform().LocalPosition(), {1, 2, 3}, "root position");
    ExpectNear(root.GetTransform().LocalEulerAngles(), {0, 90, 0}, "root rotation");
    ExpectNear(root.GetTransform().LocalScale(), {2, 2, 2}, "root scale");
    ASSERT_EQ(root.Children().size(), 2u);
    const SceneObject& hole = *root.Children()[0];
    EXPECT_EQ(hole.Name(), "Hole");
    EXPECT_EQ(hole.Tag(), "Player");
    EXPECT_EQ(hole.Layer(), 8);
    ExpectNear(hole.GetTransform().LocalPosition(), {0, 0, 5}, "hole position");
    EXPECT_EQ(hole.GetComponent<Counter>()->value, 12);
    EXPECT_EQ(root.Children()[1]->Tag(), "Cube");
    // Find reaches the inactive object too: inactive parts of a template are built and differ in
    // their active flag.
    const Transform* circle = root.GetTransform().Find("Hole/Circle2");
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->Object().ActiveSelf());
    // The same path in the second copy leads to another object, while the text asset is shared:
    // loading its path again gives the very pointer the probe holds.
    EXPECT_NE(second.object->GetTransform().Find("Hole"), &hole.GetTransform());
    EXPECT_EQ(root.GetComponent<Probe>()->note, resources.Load<TextAsset>("Notes/hint"));
}

TEST_F(TemplateTest, ReferencesAreBoundBeforeTheFirstAwakeAndHooksRunInTreeOrder) {
    // The root's line already shows Hole's value 12 and the name Circle2, though both lie deeper
    // in the tree. The whole tree is therefore built and bound before the first hook runs.
    ASSERT_TRUE(Copy("Stage/Stage_1"));

    // The inactive Circle2 does not wake; everything else wakes created-then-enabled, depth first.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Awake root target=Circle2 counter=12 pivot=Hole",
                           "OnEnable root",
                           "Awake hole target=Level",
                           "OnEnable hole",
                           "Awake cube target=Cube counter=12",
                           "OnEnable cube",
                       }));
}

TEST_F(TemplateTest, PlacementPosesTheRootAuthoredLocallyOrInTheWorld) {
    SceneObject& anchor = scene().CreateObject("Anchor");
    // The anchor is moved but neither turned nor scaled, so a world position is the local one plus
    // (10, 0, 0): the authored (1, 2, 3) lies at (11, 2, 3), and the world position (5, 5, 5)
    // needs the local (-5, 5, 5).
    anchor.GetTransform().SetPosition({10, 0, 0});
    struct Case {
        std::string name;
        Placement placement;
        Transform* parent;
        Vector3 local;
        Vector3 world;
        Vector3 euler;
        Vector3 scale;
    };
    Transform* parent = &anchor.GetTransform();
    // World without a rotation drops the authored yaw of 90 degrees but keeps the authored scale
    // of 2. Local with all its arguments replaces the whole authored pose.
    const std::vector<Case> cases = {
        {"authored at the root",
         Placement::AsAuthored(),
         nullptr,
         {1, 2, 3},
         {1, 2, 3},
         {0, 90, 0},
         {2, 2, 2}},
        {"authored", Placement::AsAuthored(parent), parent, {1, 2, 3}, {11, 2, 3}, {0, 90, 0}, {2, 2, 2}},
        {"local",
         Placement::Local(parent, {0, 1, 0}, Quaternion::Euler(0, 45, 0), {3, 3, 3}),
         parent,
         {0, 1, 0},
         {10, 1, 0},
         {0, 45, 0},
         {3, 3, 3}},
        {"world", Placement::World(parent, {5, 5, 5}), parent, {-5, 5, 5}, {5, 5, 5}, {0, 0, 0}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        const InstantiateResult copy = Copy("Stage/Stage_1", c.placement);

        ASSERT_TRUE(copy) << c.name;
        const Transform& root = copy.object->GetTransform();
        EXPECT_EQ(root.Parent(), c.parent) << c.name;
        ExpectNear(root.LocalPosition(), c.local, c.name + " local position");
        ExpectNear(root.Position(), c.world, c.name + " world position");
        ExpectNear(root.LocalEulerAngles(), c.euler, c.name + " rotation");
        ExpectNear(root.LocalScale(), c.scale, c.name + " scale");
    }
}

TEST_F(TemplateTest, FieldGettersReadTheirTypesAndFallBackWhenAbsent) {
    registry.Register<Tuning>("Tuning", [](Tuning& tuning, TemplateFields& fields) {
        tuning.count = fields.Int("count", 7);
        tuning.speed = fields.Float("speed", 1.5f);
        tuning.loop = fields.Bool("loop", true);
        tuning.title = fields.String("title", "none");
        tuning.offset = fields.Vector3("offset", {9, 9, 9});
        tuning.tint = fields.Color("tint", Color::Black());
        tuning.names = fields.StringList("names", {"default"});
        tuning.extra = fields.Json("extra", "fallback");
    });
    // The first component sets each field to something other than its fallback, the second sets
    // none. The root has no name, so the copy is called after its file, Tuned. The speed 2 is an
    // integer in JSON and must still be accepted as a float.
    folder.Write("Tuned.json", R"({"components": [
        {"type": "Tuning", "count": 3, "speed": 2, "loop": false, "title": "fast", "offset": [1, 2, 3],
         "tint": [0, 1, 0, 0.5], "names": ["a", "b"], "extra": {"k": [1]}},
        {"type": "Tuning"}]})");

    const InstantiateResult copy = Copy("Tuned");

    ASSERT_TRUE(copy);
    const std::vector<Tuning*> tunings = copy.object->GetComponents<Tuning>();
    ASSERT_EQ(tunings.size(), 2u);
    const Tuning& set = *tunings[0];
    EXPECT_EQ(copy.object->Name(), "Tuned");
    EXPECT_EQ(set.count, 3);
    EXPECT_EQ(set.speed, 2.0f);
    EXPECT_FALSE(set.loop);
    EXPECT_EQ(set.title, "fast");
    EXPECT_EQ(set.offset, Vector3(1, 2, 3));
    EXPECT_EQ(set.tint, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(set.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(set.extra, nlohmann::json::parse(R"({"k": [1]})"));
    const Tuning& unset = *tunings[1];
    EXPECT_EQ(unset.count, 7);
    EXPECT_EQ(unset.speed, 1.5f);
    EXPECT_TRUE(unset.loop);
    EXPECT_EQ(unset.title, "none");
    EXPECT_EQ(unset.offset, Vector3(9, 9, 9));
    EXPECT_EQ(unset.tint, Color::Black());
    EXPECT_EQ(unset.names, (std::vector<std::string>{"default"}));
    EXPECT_EQ(unset.extra, "fallback");
}

// A template whose objects each hold the next as their only child, `levels` deep.
std::string DeeplyNestedChildren(int levels) {
    // Put together as plain text, since dumping a JSON value nested this deep would itself recurse
    // once per level. One level gives {"name": "n", "children": [{"name": "leaf"}]}, so each adds
    // an object and an array.
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += R"({"name": "n", "children": [)";
    }
    text += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

// A root with `count` children, each with one grandchild when `nested`.
std::string ManyChildren(int count, bool nested) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::json child = {{"name", "c" + std::to_string(i)}};
        if (nested) {
            // array() asks for a list outright; with plain braces the JSON library chooses between
            // array and object by the shape of the contents.
            child["children"] = nlohmann::json::array({{{"name", "g"}}});
        }
        children.push_back(std::move(child));
    }
    return nlohmann::json{{"children", std::move(children)}}.dump();
}

TEST_F(TemplateTest, ATemplateHoldingUpToTheObjectLimitCopiesWhole) {
    for (const bool nested : {false, true}) {
        // The root counts towards the limit too. With a limit of 10, the flat template would have
        // 9 children, 10 objects in all. The nested one would have (10 - 1) / 2 = 4 children with
        // a grandchild each, 9 objects, as a fifth pair would make 11.
        const int children = nested ? (Template::kMaxObjects - 1) / 2 : Template::kMaxObjects - 1;
        const std::string path = nested ? "Big/nested" : "Big/flat";
        folder.Write(path + ".json", ManyChildren(children, nested));
        const InstantiateResult copy = Copy(path);
        ASSERT_TRUE(copy) << path;
        EXPECT_EQ(copy.object->Children().size(), static_cast<size_t>(children)) << path;
        const bool grandchildren = !copy.object->Children().back()->Children().empty();
        EXPECT_EQ(grandchildren, nested) << path;
    }
}

TEST_F(TemplateTest, AFaultyTemplateNamesItsFileAndJsonPointerAndLeavesNothingBehind) {
    // One component class may be registered under several names. The text of the builder's
    // exception has to end up in the error line.
    registry.Register<Counter>("Broken",
                               [](Counter&, TemplateFields&) { throw std::runtime_error("no fuel"); });
    struct Case {
        std::string json;
        std::string expected;  // the error line is the file, then this (a prefix for parser messages)
    };
    // 1e400 is beyond the largest double, about 1.8e308, so parsing already refuses it. The two
    // ManyChildren cases go one object over: with a limit of 10, the root and children 0 to 8 fill
    // it and /children/9 is reported; nested, the root and five pairs make 11, and the last of
    // them, /children/4/children/0, is reported. Unknown keys are errors, so a misspelled field
    // cannot silently lose its value.
    const std::vector<Case> cases = {
        {R"({"name": })", ": invalid JSON: "},
        {R"({"children": [{"name": "Cube", "position": [0, 1e400, 0]}]})", ": invalid JSON: "},
        {DeeplyNestedChildren(100'000), ": invalid JSON: nested deeper than 64 levels"},
        {R"([1, 2])", ": expected an object, got [1,2]"},
        {R"({"children": [{"name": "A", "layer": "x"}]})",
         R"(: /children/0/layer: expected an integer, got "x")"},
        {R"({"layer": 40})", ": /layer: layer 40 is outside 0 to 31"},
        {ManyChildren(Template::kMaxObjects, false),
         ": /children/" + std::to_string(Template::kMaxObjects - 1) + ": more than " +
             std::to_string(Template::kMaxObjects) + " objects in one template"},
        {ManyChildren(Template::kMaxObjects / 2, true),
         ": /children/" + std::to_string(Template::kMaxObjects / 2 - 1) + "/children/0: more than " +
             std::to_string(Template::kMaxObjects) + " objects in one template"},
        {R"({"postion": [0, 0, 0]})", ": /postion: unknown key 'postion'"},
        {R"({"children": [{"tag": "Cube"}]})", ": /children/0: missing required field 'name'"},
        {R"({"components": [{"CubeNum": 3}]})", ": /components/0: missing required field 'type'"},
        {R"({"children": [{"name": "a"}, {"name": "b"}, {"name": "c", "components": [{"type": "Cubee"}]}]})",
         ": /children/2/components/0/type: unknown component type 'Cubee'"},
        {R"({"components": [{"type": "Counter", "value": "twelve"}]})",
         R"(: /components/0/value: expected an integer, got "twelve")"},
        {R"({"components": [{"type": "Counter"}]})", ": /components/0/value: missing required field"},
        {R"({"components": [{"type": "Probe", "label": "p", "target": {"ref": "Hole/Circle9"}}],
             "children": [{"name": "Hole"}]})",
         ": /components/0/target: unknown reference target 'Hole/Circle9'"},
        {R"({"components": [{"type": "Probe", "label": "p", "target": null,
                             "counter": {"ref": "", "component": "Counter"}}]})",
         ": /components/0/counter: the template root has no component 'Counter'"},
        {R"({"components": [{"type": "Probe", "label": "p", "target": null,
                             "counter": {"ref": ".", "component": "Probe"}}]})",
         ": /components/0/counter: component 'Probe' of the template root does not hold the type this field "
         "needs"},
        {R"({"components": [{"type": "Probe", "label": "p", "target": "Hole"}]})",
         R"(: /components/0/target: expected {"ref": "Path/To/Object"} or {"ref": "Path", "component": "Type"}, got "Hole")"},
        {R"({"components": [{"type": "Probe", "label": "p", "target": null, "note": "Notes/none"}]})",
         ": /components/0/note: resource not found: Notes/none ("},
        {R"({"components": [{"type": "Broken"}]})", ": /components/0: building 'Broken' failed: no fuel"},
        // Built halfway: the root's probe exists when the child's counter fails.
        {R"({"components": [{"type": "Probe", "label": "p", "target": null}],
             "children": [{"name": "A", "components": [{"type": "Counter", "value": 1.5}]}]})",
         ": /children/0/components/0/value: expected an integer, got 1.5"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A path of its own for each case, so that none can be answered with an asset loaded for
        // another.
        const std::string path = "Bad/case" + std::to_string(i);
        const std::string file = folder.Write(path + ".json", cases[i].json).string();
        // The cases before this one logged errors as well, and the count below must be of this
        // case alone.
        log.Clear();

        EXPECT_FALSE(Copy(path)) << cases[i].json;
        // A frame passes before the checks, so that an object left in the scene would get the
        // chance to run its hooks and show up in the journal.
        Frames(1);

        const std::vector<std::string> errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u) << cases[i].json;
        const std::string expected = file + cases[i].expected;
        // Compares just the start of the line, because parser messages go on with text of their
        // own. A line shorter than the expected text still fails.
        EXPECT_EQ(errors[0].substr(0, expected.size()), expected);
        EXPECT_TRUE(scene().Roots().empty()) << cases[i].json;
        EXPECT_TRUE(journal.empty()) << cases[i].json;
    }
}

TEST_F(TemplateTest, ASecondRegistrationOfATypeNameIsRefusedAndTheFirstStays) {
    // The value -1 would show in the copy below if this builder had replaced the first one.
    registry.Register<Counter>("Counter", [](Counter& counter, TemplateFields&) { counter.value = -1; });

    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ErrorLines()[0], "component type 'Counter' is registered twice; the first registration stays");
    const InstantiateResult copy = Copy("Stage/Stage_1");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.object->GetTransform().Find("Hole")->Object().GetComponent<Counter>()->value, 12);
}

}  // namespace
}  // namespace engine
