/*
 * Renders small scenes through the GL renderer and checks the resulting picture, by the colour at
 * chosen points or by counting lit pixels. The fixture's helpers add floors, cubes and UI objects;
 * a test then sets up a camera or a canvas, calls Draw() and looks where the camera's projection
 * or the UI layout says a thing should be. Thresholds are wide, so shading may vary but a missing
 * or misplaced object fails. Tests that build objects in a loop clear the scene or destroy the
 * object between rounds, because the scene lasts for the whole test. The final test compares draw
 * call counts instead of colours.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/FloorOpening.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "support/GlSceneTest.h"
#include "support/PixelBox.h"

namespace {

using engine::Color;
using engine::Vector3;
using testsupport::Brightness;

// Red, green and blue fall in clear steps, and LooksLikeFloor depends on that order; another floor
// colour must keep it.
constexpr Color kFloorColor{0.9f, 0.6f, 0.2f, 1.0f};
constexpr float kOpeningRadius = 1.5f;

// Compares the order of the channels, not their values, so a floor at half brightness, about
// (0.45, 0.3, 0.1), keeps the pattern. The brightness limit rejects near-black pixels, where a
// faint tint could have the same order.
bool LooksLikeFloor(Color pixel) {
    return pixel.r > pixel.g && pixel.g > pixel.b && Brightness(pixel) > 0.3f;
}

// The helpers return references to objects in the current scene, so a test must not use them after
// scene().Clear() or after destroying the object.
class GlRendererTest : public testsupport::GlSceneTest {
protected:
    // The plane has to reach at least 3.5 units from the origin, because the opening test samples
    // floor that far out on the x axis.
    engine::SceneObject& Floor(bool cutByOpenings) {
        engine::SceneObject& floor = scene().CreateObject("Floor");
        floor.GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
        auto& mesh = floor.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Plane);
        mesh.SetColor(kFloorColor);
        mesh.SetCutByOpenings(cutByOpenings);
        return floor;
    }

    engine::SceneObject& Cube(Vector3 position, float size, Color color) {
        engine::SceneObject& cube = scene().CreateObject("Cube");
        cube.GetTransform().SetLocalPosition(position);
        cube.GetTransform().SetLocalScale(Vector3::One() * size);
        cube.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube).SetColor(color);
        return cube;
    }

    engine::SceneObject& CanvasRoot() {
        engine::SceneObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }

    // Only the size is set; position and anchors keep their defaults. Tests therefore ask BoxOf
    // where the rect landed instead of assuming pixel positions.
    engine::SceneObject& UiChild(engine::SceneObject& parent, const char* name, engine::Vector2 size) {
        engine::SceneObject& child = scene().CreateObject(name, &parent.GetTransform());
        child.AddComponent<engine::UiRect>().SetSizeDelta(size);
        return child;
    }

    // The namespace must be spelled out: inside the class a plain BoxOf finds this two-argument
    // member first, and the three-argument call would not compile.
    testsupport::PixelBox BoxOf(const engine::SceneObject& object, const render::Image& image) {
        return testsupport::BoxOf(object, image, engine->GetScreen());
    }
};

struct OpeningCase {
    std::string name;
    bool cut;
    bool cubeInShaft;
    // What the pixel over the opening's centre shows.
    enum { Dark, FloorColour, DimCube } centre;
};

// The same opening is drawn in each case, so the first two differ only in the floor's cut flag and
// the third adds a cube below the floor.
TEST_F(GlRendererTest, FloorOpeningIsDarkOverTheHoleAndShowsWhatDropsIn) {
    const std::vector<OpeningCase> cases = {
        {"cut floor", true, false, OpeningCase::Dark},
        {"floor that openings do not cut", false, false, OpeningCase::FloorColour},
        {"cube falling into the cut", true, true, OpeningCase::DimCube},
    };
    for (const OpeningCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this, the uncut floor of the second case would still cover the opening in the
        // third.
        scene().Clear();
        engine::Camera& camera = TopDownCamera(12.0f);
        Floor(test.cut);
        // No position is given, so the opening sits at the origin, where the centre pixel is
        // taken.
        scene().CreateObject("Hole").AddComponent<engine::FloorOpening>().SetRadius(kOpeningRadius);
        if (test.cubeInShaft) {
            // The cube's middle is 0.8 below the floor plane, more than its whole 0.5 scale, so it
            // can be seen only through the opening.
            Cube({0.0f, -0.8f, 0.0f}, 0.5f, Color::White());
        }
        const render::Image image = Draw();
        ASSERT_GT(image.width, 0);
        const auto screen = [&](Vector3 world) {
            const Vector3 point = camera.WorldToScreenPoint(world);
            return engine::Vector2{point.x, point.y};
        };
        const Color centre = PixelAt(image, screen({0.0f, 0.0f, 0.0f}));
        // Two points outside the rim, 2 units past it along x and 1 unit past it along z, show
        // that the hole ends where its radius says.
        EXPECT_TRUE(LooksLikeFloor(PixelAt(image, screen({kOpeningRadius + 2.0f, 0.0f, 0.0f}))));
        EXPECT_TRUE(LooksLikeFloor(PixelAt(image, screen({0.0f, 0.0f, -kOpeningRadius - 1.0f}))));
        switch (test.centre) {
            case OpeningCase::Dark:
                // The limits leave a gap between 0.08 and 0.15, so no single brightness can pass
                // both as an empty pit and as a cube.
                EXPECT_LT(Brightness(centre), 0.08f);
                break;
            case OpeningCase::FloorColour:
                EXPECT_TRUE(LooksLikeFloor(centre));
                break;
            case OpeningCase::DimCube:
                // Seen, but darkened by the shaft: neither the empty pit nor a cube in daylight.
                EXPECT_GT(Brightness(centre), 0.15f);
                EXPECT_LT(Brightness(centre), 0.8f);
                break;
        }
    }
}

// The spots lie left and right of the middle, near and far, so a mirrored or flipped picture would
// put at least one cube away from its projected point.
TEST_F(GlRendererTest, ThingsAppearWhereTheCameraProjectsThem) {
    // The game's view: from behind and above, looking down at 50 degrees, so that what the player
    // sees and what a screen point hits agree.
    engine::SceneObject& eye = scene().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetLocalPosition({0.0f, 15.0f, -13.5f});
    // From 15 up and 13.5 back, a 50 degree pitch meets the ground near z = -0.9, since 15 /
    // tan(50°) is about 12.6.
    eye.GetTransform().SetEulerAngles({50.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(50.0f);
    const std::vector<Vector3> spots = {
        {0.0f, 0.5f, 0.0f}, {-4.0f, 0.5f, 3.0f}, {3.5f, 1.0f, -6.0f}, {2.0f, 0.5f, 8.0f}};
    for (const Vector3 spot : spots) {
        SCOPED_TRACE(std::to_string(spot.x) + ", " + std::to_string(spot.y) + ", " + std::to_string(spot.z));
        engine::SceneObject& cube = Cube(spot, 0.6f, {1.0f, 0.0f, 0.0f, 1.0f});
        const Vector3 point = camera.WorldToScreenPoint(spot);
        const Color pixel = PixelAt(Draw(), {point.x, point.y});
        // Red may be dimmed by shading, but hardly any green is allowed, so a grey or white
        // background cannot pass as the cube.
        EXPECT_GT(pixel.r, 0.3f);
        EXPECT_LT(pixel.g, 0.1f);
        // The frame after Destroy lets the removal take effect, so the next picture holds one
        // cube, not two.
        scene().Destroy(cube);
        engine->RunFrame();
    }
}

TEST_F(GlRendererTest, SpritesAndParticlesShowTheirColours) {
    engine::Camera& camera = TopDownCamera(12.0f);
    auto pixels = std::make_shared<engine::Sprite>();
    pixels->width = 2;
    pixels->height = 2;
    // 2 x 2 pixels with 4 bytes each make 16 bytes, all zero until the loop sets green and alpha.
    pixels->pixels.assign(16, 0);
    for (size_t i = 0; i < 16; i += 4) {
        pixels->pixels[i + 1] = 255;  // green
        pixels->pixels[i + 3] = 255;
    }
    engine::SceneObject& sprite = scene().CreateObject("Sprite");
    sprite.GetTransform().SetLocalPosition({-2.0f, 0.0f, 0.0f});
    // A sprite stands upright by default and would be edge-on to a camera looking straight down,
    // so it is laid flat.
    sprite.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    sprite.AddComponent<engine::SpriteRenderer>(pixels).SetPixelsPerUnit(1.0f);

    engine::ParticleSettings burst;
    burst.startColor = {1.0f, 0.0f, 1.0f, 1.0f};
    // Without speed the particles stay at the emitter, so the pixel projected from its position is
    // covered by them.
    burst.startSpeed = 0.0f;
    burst.startSize = 1.0f;
    burst.startLifetime = 0.5f;
    burst.bursts = {{0.0f, 10}};
    engine::SceneObject& effect = scene().CreateObject("Burst");
    effect.GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    effect.AddComponent<engine::ParticleEffect>(burst);

    const auto screen = [&](Vector3 world) {
        const Vector3 point = camera.WorldToScreenPoint(world);
        return engine::Vector2{point.x, point.y};
    };
    render::Image frame = Draw();
    const Color green = PixelAt(frame, screen({-2.0f, 0.0f, 0.0f}));
    EXPECT_GT(green.g, 0.8f);
    EXPECT_LT(green.r + green.b, 0.2f);
    const Color magenta = PixelAt(frame, screen({2.0f, 0.0f, 0.0f}));
    EXPECT_GT(magenta.r, 0.5f);
    EXPECT_GT(magenta.b, 0.5f);
    EXPECT_LT(magenta.g, 0.1f);

    engine->RunFrames(60);  // past the particles' lifetime
    EXPECT_LT(Brightness(PixelAt(Draw(), screen({2.0f, 0.0f, 0.0f}))), 0.05f);
}

TEST_F(GlRendererTest, InactiveObjectsAreNotDrawn) {
    TopDownCamera(12.0f);
    engine::SceneObject& parent = scene().CreateObject("Parent");
    engine::SceneObject& cube = Cube({0.0f, 0.0f, 0.0f}, 8.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    cube.GetTransform().SetParent(&parent.GetTransform());
    const engine::Vector2 centre{engine->GetScreen().Width() * 0.5f, engine->GetScreen().Height() * 0.5f};
    // The first picture proves that the cube is visible; without it the second check would also
    // pass on an empty scene. Only the parent is switched off, so the child must follow it.
    EXPECT_GT(PixelAt(Draw(), centre).r, 0.5f);
    parent.SetActive(false);
    EXPECT_LT(PixelAt(Draw(), centre).r, 0.2f);
}

TEST_F(GlRendererTest, ImageFillAmountShowsAsTheFilledShareOfItsRect) {
    engine::SceneObject& canvas = CanvasRoot();
    engine::SceneObject& bar = UiChild(canvas, "Bar", {800.0f, 120.0f});
    auto& image = bar.AddComponent<engine::UiImage>();
    image.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    for (const float fill : {0.0f, 0.25f, 0.6f, 1.0f}) {
        SCOPED_TRACE("fill " + std::to_string(fill));
        image.SetFillAmount(fill);
        const render::Image frame = Draw();
        const testsupport::PixelBox box = BoxOf(bar, frame);
        const int row = (box.top + box.bottom) / 2;
        int red = 0;
        // The whole row is scanned, not just the rect, so red spilling outside the bar raises the
        // count and fails. At fill 0.25 a box 200 pixels wide should give 50, with 2 either way
        // for rounding at the edges.
        for (int x = 0; x < frame.width; ++x) {
            const Color pixel = frame.At(x, row);
            red += pixel.r > 0.5f && pixel.g < 0.3f ? 1 : 0;
        }
        EXPECT_NEAR(red, fill * static_cast<float>(box.right - box.left), 2.0f);
        if (fill > 0.0f) {
            EXPECT_GT(frame.At(box.left + 2, row).r, 0.5f) << "the fill starts at the left edge";
        }
    }
}

struct InkCase {
    std::string name;
    std::string text;
    float groupAlpha;
    bool expectInk;
};

TEST_F(GlRendererTest, TextLabelDrawsInkUnlessEmptyOrFadedOut) {
    const std::vector<InkCase> cases = {
        {"text", "KALO 123", 1.0f, true},
        {"empty text", "", 1.0f, false},
        {"text under a faded-out group", "KALO 123", 0.0f, false},
    };
    for (const InkCase& test : cases) {
        SCOPED_TRACE(test.name);
        scene().Clear();
        engine::SceneObject& canvas = CanvasRoot();
        // Alpha is set on the canvas while the text sits in a child, so the faded case also shows
        // that a group acts on what is below it.
        canvas.AddComponent<engine::CanvasGroup>().SetAlpha(test.groupAlpha);
        engine::SceneObject& labelObject = UiChild(canvas, "Label", {900.0f, 300.0f});
        auto& label = labelObject.AddComponent<engine::TextLabel>();
        label.SetText(test.text);
        label.SetFontSize(120);
        const render::Image frame = Draw();
        const testsupport::PixelBox box = BoxOf(labelObject, frame);
        int ink = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                ink += Brightness(frame.At(x, y)) > 0.5f ? 1 : 0;
            }
        }
        // Ink must cover more than 2% and less than half of the box: in one of 300 x 100 pixels,
        // more than 600 and fewer than 15000.
        const int area = (box.right - box.left) * (box.bottom - box.top);
        if (test.expectInk) {
            EXPECT_GT(ink, area / 50);
            EXPECT_LT(ink, area / 2) << "letters, not a filled box";
        } else {
            EXPECT_EQ(ink, 0);
        }
    }
}

TEST_F(GlRendererTest, DrawCallsStayTheSameForTenAndAThousandCubes) {
    TopDownCamera(30.0f);
    Floor(true);
    // Fills rows of 40 cubes spaced 0.5 apart: i = 45 is column 5 of row 1, at x = -7.5, z = -9.5.
    // Each call counts from 0, so the second batch overlaps the first ten cubes, which does not
    // change how many objects are drawn.
    const auto addCubes = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Cube(
                {static_cast<float>(i % 40) * 0.5f - 10.0f, 0.25f, static_cast<float>(i / 40) * 0.5f - 10.0f},
                0.4f, {0.2f, 0.5f, 0.9f, 1.0f});
        }
    };
    addCubes(10);
    Draw();
    // The count covers the last frame only, so it is saved before the next Draw() replaces it.
    const int tenCubes = renderer->LastFrameDrawCalls();
    addCubes(990);
    Draw();
    // If nothing were drawn, both counts would be zero and the equality below would pass.
    EXPECT_GT(tenCubes, 0);
    EXPECT_EQ(renderer->LastFrameDrawCalls(), tenCubes);
}

}  // namespace
