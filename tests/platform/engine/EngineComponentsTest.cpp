/*
 * Writes a small prefab, a material, a sound and an image into a temporary folder, lets a real
 * engine instantiate them, and checks that what the JSON says reaches the components. The fixture
 * holds that folder and engine, and its Copy turns a template path into live objects. The tests
 * then reach parts of the copied tree by path through ComponentAt and compare getters with the
 * JSON. One test covers components that write no fields, and the last feeds in broken ones,
 * expecting an exact error position and an empty scene.
 */
#include "platform/engine/EngineComponents.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloorOpening.h"
#include "platform/engine/Light.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Every engine component type, with a few fields each; "Plain" writes none of them.
constexpr std::string_view kEverything = R"({
  "components": [
    {"type": "MeshRenderer", "mesh": "Sphere", "material": "Materials/Red", "visible": false, "cutByOpenings": true},
    {"type": "FloorOpening", "radius": 1.5, "depth": 4},
    {"type": "SpriteRenderer", "sprite": "Sprites/Dot", "flipY": true, "pixelsPerUnit": 50},
    {"type": "ParticleEffect", "looping": true, "duration": 2, "startSpeed": 3, "playOnEnable": false,
     "bursts": [{"time": 0, "count": 20}, {"time": 0.5, "count": 5}]},
    {"type": "Light", "kind": "Point", "intensity": 2, "range": 4},
    {"type": "AudioSource", "clip": "Sounds/Pop", "loop": true, "volume": 0.25, "playOnEnable": false}
  ],
  "children": [
    {"name": "Eye", "components": [
      {"type": "Camera", "fieldOfView": 40, "nearClip": 0.5, "farClip": 200, "backgroundColor": [0, 0, 1]}]},
    {"name": "Hud", "components": [
       {"type": "Canvas", "referenceResolution": [720, 1280], "matchWidthOrHeight": 1},
       {"type": "CanvasGroup", "alpha": 0.5}],
     "children": [
       {"name": "Title", "components": [
         {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 120],
          "anchoredPosition": [0, -40]},
         {"type": "TextLabel", "text": "Level 1", "fontSize": 48, "alignment": "TopLeft", "takesPointer": false}]},
       {"name": "Play", "components": [
         {"type": "UiRect", "offsetMin": [10, 20], "offsetMax": [30, 60]},
         {"type": "UiImage", "sprite": "Sprites/Dot", "fillAmount": 0.75, "color": [1, 0, 0]},
         {"type": "Button", "interactable": false}]}]},
    {"name": "Plain", "components": [{"type": "MeshRenderer"}, {"type": "ParticleEffect"}, {"type": "TextLabel"},
                                     {"type": "FloorOpening"}]}
  ]
})";

// Together these give 4000 / 8000 = 0.5 seconds, the length the audio check expects. The header
// and the sample data are both sized from them, so either can change without touching the WAV
// code.
constexpr int kClipRate = 8000;
constexpr int kClipFrames = 4000;

// Emits the lowest byte first whatever the byte order of the host, as WAV headers require. For
// example, 8000 (0x1F40) in 4 bytes becomes 40 1F 00 00. Bytes of the value above the given count
// are dropped.
void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Half a second of mono 16-bit silence.
std::string SilentWav() {
    constexpr uint32_t kBytesPerFrame = 2;
    constexpr uint32_t kDataBytes = kClipFrames * kBytesPerFrame;
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 8 + 16 for the format chunk
    // and 8 for the data chunk header make 36, plus the samples. With 4000 frames of 2 bytes that
    // is 8036.
    AppendLittleEndian(wav, 36 + kDataBytes, 4);
    wav += "WAVEfmt ";
    AppendLittleEndian(wav, 16, 4);  // format chunk size
    AppendLittleEndian(wav, 1, 2);   // PCM
    AppendLittleEndian(wav, 1, 2);   // mono
    AppendLittleEndian(wav, kClipRate, 4);
    // Bytes per second, then bytes per frame. Both must agree with the rate, channel count and
    // sample width around them, so going to stereo or another width means changing kBytesPerFrame
    // as well.
    AppendLittleEndian(wav, kClipRate * kBytesPerFrame, 4);
    AppendLittleEndian(wav, kBytesPerFrame, 2);
    AppendLittleEndian(wav, 16, 2);  // bits per sample
    wav += "data";
    AppendLittleEndian(wav, kDataBytes, 4);
    return wav + std::string(kDataBytes, '\0');
}

// An empty path means the root itself; otherwise child names are joined by slashes, as in
// "Hud/Title". A missing object and a missing component both give null, so tests assert the result
// before using it.
template <class T>
T* ComponentAt(const SceneObject& root, std::string_view path) {
    const Transform* found = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
    return found != nullptr ? found->Object().GetComponent<T>() : nullptr;
}

EngineSettings ReadingFrom(const testsupport::TempFolder& folder) {
    EngineSettings settings;
    settings.resourceDirectory = folder.Path();
    return settings;
}

class EngineComponentsTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the engine already exists when these files are
    // written. That works because assets are loaded only when Copy asks for them, and each test
    // calls Copy after construction.
    EngineComponentsTest() {
        folder.Write("Prefabs/Everything.json", kEverything);
        folder.Write("Materials/Red.json", R"({"color": [1, 0, 0]})");
        folder.Write("Sounds/Pop.wav", SilentWav());
        const std::vector<uint8_t> pixels = {255, 255, 255, 255, 0, 0, 0, 255};  // white, black
        // stbi_write_png does not create folders, so the one for the sprite has to exist first.
        std::filesystem::create_directories(folder.Path() / "Sprites");
        // Two pixels wide, one high, four channels, with a row stride of 2 * 4 = 8 bytes; zero is
        // the writer's failure result. A non-fatal check is used since ASSERT macros return from
        // the function and do not compile in a constructor.
        EXPECT_NE(stbi_write_png((folder.Path() / "Sprites/Dot.png").c_str(), 2, 1, 4, pixels.data(), 2 * 4),
                  0);
    }

    // The path is relative to the resource folder and has no extension. A template that fails to
    // load comes back as a failed result with its own message, so callers test one result for both
    // loading and building errors.
    InstantiateResult Copy(std::string_view path) {
        const auto source = engine.GetResources().Load<Template>(path);
        return source ? engine.Instantiate(*source)
                      : InstantiateResult{nullptr, "no template " + std::string(path)};
    }

    // Order matters here: the engine's settings are made from the folder, so the folder must be
    // declared first. Destruction runs in reverse, so the engine goes while the log capture and
    // its files are still there.
    testsupport::TempFolder folder{"kalo-components"};
    ScopedLogCapture log;
    Engine engine{ReadingFrom(folder)};
};

TEST_F(EngineComponentsTest, SceneComponentsReadTheirSettingsAndAssets) {
    const InstantiateResult copy = Copy("Prefabs/Everything");
    ASSERT_TRUE(copy) << copy.error;
    const SceneObject& root = *copy.object;
    Resources& resources = engine.GetResources();

    const auto* mesh = ComponentAt<MeshRenderer>(root, "");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Mesh(), PrimitiveMesh::Sphere);
    // This compares handles, not contents, so it holds only if loading the same path twice gives
    // the same material object.
    EXPECT_EQ(mesh->GetMaterial(), resources.Load<Material>("Materials/Red"));
    // The renderer's JSON writes no color; the red comes from Materials/Red.json.
    EXPECT_EQ(mesh->GetColor(), Color(1, 0, 0));
    EXPECT_FALSE(mesh->Visible());
    EXPECT_TRUE(mesh->CutByOpenings());

    const auto* opening = ComponentAt<FloorOpening>(root, "");
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->Radius(), 1.5f);
    EXPECT_EQ(opening->Depth(), 4.0f);

    const auto* sprite = ComponentAt<SpriteRenderer>(root, "");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetSprite(), nullptr);
    EXPECT_EQ(sprite->GetSprite()->width, 2);
    // Only flipY is written in the JSON, so this also shows that the two flips are read
    // separately.
    EXPECT_FALSE(sprite->FlipX());
    EXPECT_TRUE(sprite->FlipY());
    EXPECT_EQ(sprite->PixelsPerUnit(), 50.0f);

    auto* particles = ComponentAt<ParticleEffect>(root, "");
    ASSERT_NE(particles, nullptr);
    const ParticleSettings& settings = particles->Settings();
    EXPECT_TRUE(settings.looping);
    EXPECT_EQ(settings.duration, 2.0f);
    EXPECT_EQ(settings.startSpeed, 3.0f);
    ASSERT_EQ(settings.bursts.size(), 2u);
    EXPECT_EQ(settings.bursts[1].time, 0.5f);
    EXPECT_EQ(settings.bursts[1].count, 5);
    // The JSON turns playOnEnable off, so nothing is emitted until Play is called. That keeps the
    // count below exact.
    EXPECT_FALSE(particles->IsEmitting());
    particles->Play(false);
    engine.RunFrame();
    // After one frame only the burst at time 0 has fired, giving 20. The burst of 5 at 0.5 seconds
    // is not due yet; had it fired too, the count would be 25.
    EXPECT_EQ(particles->Particles().size(), 20u);

    const auto* light = ComponentAt<Light>(root, "");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->Kind(), LightKind::Point);
    EXPECT_EQ(light->Intensity(), 2.0f);
    EXPECT_EQ(light->Range(), 4.0f);

    const auto* audio = ComponentAt<AudioSource>(root, "");
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->Clip(), nullptr);
    // The cast comes before the division, since 4000 / 8000 in whole numbers would be 0.
    EXPECT_FLOAT_EQ(audio->Clip()->LengthSeconds(), static_cast<float>(kClipFrames) / kClipRate);
    EXPECT_TRUE(audio->Loop());
    EXPECT_EQ(audio->Volume(), 0.25f);
    EXPECT_FALSE(audio->IsPlaying());

    const auto* camera = ComponentAt<Camera>(root, "Eye");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->FieldOfView(), 40.0f);
    EXPECT_EQ(camera->NearClip(), 0.5f);
    EXPECT_EQ(camera->FarClip(), 200.0f);
    EXPECT_EQ(camera->BackgroundColor(), Color(0, 0, 1));
}

TEST_F(EngineComponentsTest, UiComponentsReadTheirSettings) {
    const InstantiateResult copy = Copy("Prefabs/Everything");
    ASSERT_TRUE(copy) << copy.error;
    const SceneObject& root = *copy.object;

    const auto* canvas = ComponentAt<Canvas>(root, "Hud");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->ReferenceResolution(), Vector2(720, 1280));
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 1.0f);
    const auto* group = ComponentAt<CanvasGroup>(root, "Hud");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0.5f);

    // Title gives its rect by size and anchored position, while Play below gives offsets. Between
    // them both ways of writing a rect are read.
    const auto* titleRect = ComponentAt<UiRect>(root, "Hud/Title");
    ASSERT_NE(titleRect, nullptr);
    EXPECT_EQ(titleRect->AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(titleRect->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(titleRect->Pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(titleRect->SizeDelta(), Vector2(0, 120));
    EXPECT_EQ(titleRect->AnchoredPosition(), Vector2(0, -40));
    const auto* title = ComponentAt<TextLabel>(root, "Hud/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "Level 1");
    EXPECT_EQ(title->FontSize(), 48);
    EXPECT_EQ(title->Alignment(), TextAlignment::TopLeft);
    EXPECT_FALSE(title->TakesPointer());

    const auto* playRect = ComponentAt<UiRect>(root, "Hud/Play");
    ASSERT_NE(playRect, nullptr);
    EXPECT_EQ(playRect->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(playRect->OffsetMax(), Vector2(30, 60));
    const auto* image = ComponentAt<UiImage>(root, "Hud/Play");
    ASSERT_NE(image, nullptr);
    // The root's SpriteRenderer names the same sprite path. As with the material, equality needs
    // the image to share the loaded object instead of having its own copy.
    EXPECT_EQ(image->GetSprite(), engine.GetResources().Load<Sprite>("Sprites/Dot"));
    EXPECT_EQ(image->FillAmount(), 0.75f);
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0));
    const auto* button = ComponentAt<Button>(root, "Hud/Play");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Interactable());
}

// Reads the "Plain" child, whose components give nothing but their type. Where a default has a
// named constant or a default-built settings object, the test compares with that and follows a
// change to it; the literal ones, such as Cube or Center, must be edited here.
TEST_F(EngineComponentsTest, UnwrittenFieldsKeepTheComponentDefaults) {
    const InstantiateResult copy = Copy("Prefabs/Everything");
    ASSERT_TRUE(copy) << copy.error;

    const auto* mesh = ComponentAt<MeshRenderer>(*copy.object, "Plain");
    const auto* particles = ComponentAt<ParticleEffect>(*copy.object, "Plain");
    const auto* label = ComponentAt<TextLabel>(*copy.object, "Plain");
    const auto* opening = ComponentAt<FloorOpening>(*copy.object, "Plain");
    // One check covers all four pointers, since each is dereferenced below.
    ASSERT_TRUE(mesh && particles && label && opening);
    EXPECT_EQ(mesh->Mesh(), PrimitiveMesh::Cube);
    EXPECT_EQ(mesh->GetMaterial(), nullptr);
    EXPECT_TRUE(mesh->Visible());
    EXPECT_FALSE(mesh->CutByOpenings());
    EXPECT_EQ(opening->Radius(), FloorOpening::kDefaultRadius);
    EXPECT_EQ(opening->Depth(), FloorOpening::kDefaultDepth);
    EXPECT_EQ(particles->Settings().duration, ParticleSettings{}.duration);
    EXPECT_TRUE(particles->Settings().bursts.empty());
    // With playOnEnable unwritten the effect starts by itself, unlike the one on the root.
    EXPECT_TRUE(particles->IsEmitting());
    EXPECT_EQ(label->FontSize(), TextLabel::kDefaultFontSize);
    EXPECT_EQ(label->Alignment(), TextAlignment::Center);
    EXPECT_TRUE(label->TakesPointer());
}

// Each case is a single component put alone into a template's list, which is why every expected
// pointer starts with /components/0. Deeper indexes count from zero too: the second burst lacking
// its count is reported at bursts/1/count.
TEST_F(EngineComponentsTest, ABadFieldValueNamesTheFileAndJsonPointerAndBuildsNothing) {
    struct Case {
        std::string component;
        std::string expected;  // after the file name
    };
    // Offending values are quoted as compact JSON: strings keep their quotes, and {"count": 5} is
    // reported as {"count":5} without the space. The last entry stops at an open bracket because
    // the text after it is left unchecked.
    const std::vector<Case> cases = {
        {R"({"type": "MeshRenderer", "mesh": "Cubee"})",
         ": /components/0/mesh: expected one of Cube, Sphere, Cylinder, Capsule, Plane, Quad, got \"Cubee\""},
        {R"({"type": "Light", "kind": 3})",
         ": /components/0/kind: expected one of Directional, Point, got 3"},
        {R"({"type": "Camera", "fieldOfView": "wide"})",
         R"(: /components/0/fieldOfView: expected a number, got "wide")"},
        {R"({"type": "UiRect", "pivot": [0.5]})", ": /components/0/pivot: expected [x, y], got [0.5]"},
        {R"({"type": "ParticleEffect", "bursts": [{"time": 0, "count": 20}, {"time": 1}]})",
         ": /components/0/bursts/1/count: missing required field"},
        {R"({"type": "ParticleEffect", "bursts": [5]})",
         ": /components/0/bursts/0: expected an object, got 5"},
        {R"({"type": "ParticleEffect", "bursts": {"count": 5}})",
         R"(: /components/0/bursts: expected a list of objects, got {"count":5})"},
        {R"({"type": "UiImage", "sprite": "Sprites/Missing"})",
         ": /components/0/sprite: resource not found: Sprites/Missing ("},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A separate file per case, so no case can receive a template already loaded for an
        // earlier one.
        const std::string path = "Bad/case" + std::to_string(i);
        const std::string file =
            folder.Write(path + ".json", R"({"components": [)" + cases[i].component + "]}").string();

        const InstantiateResult copy = Copy(path);
        // A frame runs before the scene is checked, so objects merely waiting for removal at its
        // end are not counted as left behind.
        engine.RunFrame();

        EXPECT_FALSE(copy) << cases[i].component;
        const std::string expected = file + cases[i].expected;
        // Only the start of the message is compared, which leaves room for trailing detail. An
        // error shorter than expected just compares unequal, as substr from position 0 does not
        // throw.
        EXPECT_EQ(copy.error.substr(0, expected.size()), expected);
        EXPECT_TRUE(engine.GetScene().Roots().empty()) << cases[i].component;
    }
}

}  // namespace
}  // namespace engine
