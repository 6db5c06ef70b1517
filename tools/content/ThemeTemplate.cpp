/*
 * Builds a theme as a JSON object tree: a root whose first child is the ground and whose other
 * children are scenery pieces in a ring around the stage. One random sequence, seeded by the theme
 * number, runs through the ring loop and on into each piece. The order of draws is therefore part
 * of the result: angle, radius, size, then turn. A draw added or moved changes everything after it
 * in that theme, but not the other themes.
 */
#include "tools/content/ThemeTemplate.h"

#include <cmath>
#include <numbers>

#include "gameplay/StageLayout.h"
#include "gameplay/Theme.h"
#include "tools/content/ContentFolder.h"
#include "tools/content/ContentRandom.h"
#include "tools/content/Materials.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;
using engine::Vector3;

// The built-in plane is 10 across; the ground reaches well past the scenery, just under the floor.
constexpr float kGroundScale = KaloGame::StageLayout::kGroundSide / 10.0f;
constexpr float kGroundDrop = 0.02f;
constexpr uint32_t kThemeSeed = 515;
constexpr int kSceneryCount = 8;
constexpr float kSceneryNearest = 8.0f;
constexpr float kSceneryFarthest = 11.0f;

// The mesh renderer is the node's sole component, and Ground relies on finding it at index 0.
Json Shape(const std::string& name, const char* mesh, const std::string& material, Vector3 position,
           Vector3 scale) {
    return {
        {"name", name},
        {"position", Authored(position)},
        {"scale", Authored(scale)},
        {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", material}}})}};
}

// The hole's mouth is cut out of the ground as well as out of the floor above it.
Json Ground(int theme) {
    Json ground = Shape(std::string(KaloGame::kThemeFloorChild), "Plane", Materials::Floor(theme),
                        {0.0f, KaloGame::StageLayout::kFloorTop - kGroundDrop, 0.0f},
                        {kGroundScale, 1.0f, kGroundScale});
    ground["components"][0]["cutByOpenings"] = true;
    return ground;
}

// One piece of scenery standing at `spot`, made of the theme's two materials.
Json Scenery(int theme, int number, Vector3 spot, ContentRandom& random) {
    // Heights and sizes share this factor, so a piece keeps standing on the floor: the rock is 0.6
    // * grow high with its centre at 0.3 * grow.
    const float grow = static_cast<float>(random.Range(0.8, 1.3));
    Json piece;
    Json parts = Json::array();
    const std::string first = Materials::Scenery(theme, 0);
    const std::string second = Materials::Scenery(theme, 1);
    switch (theme) {
        case 1:
            piece = {{"name", "Tree_" + std::to_string(number)}};
            parts.push_back(
                Shape("Trunk", "Cylinder", first, {0, 0.6f * grow, 0}, Vector3{0.3f, 0.6f, 0.3f} * grow));
            parts.push_back(
                Shape("Crown", "Sphere", second, {0, 1.9f * grow, 0}, Vector3::One() * (1.6f * grow)));
            break;
        case 2:
            piece = {{"name", "Cactus_" + std::to_string(number)}};
            parts.push_back(
                Shape("Rock", "Cube", first, {0.5f, 0.3f * grow, 0}, Vector3{0.9f, 0.6f, 0.7f} * grow));
            parts.push_back(
                Shape("Stem", "Capsule", second, {0, 1.0f * grow, 0}, Vector3{0.5f, 1.0f, 0.5f} * grow));
            break;
        // Takes theme 3 and also any number without a case of its own.
        default:
            piece = {{"name", "Snowman_" + std::to_string(number)}};
            parts.push_back(
                Shape("Ice", "Cube", first, {-0.7f, 0.35f * grow, 0}, Vector3::One() * (0.7f * grow)));
            parts.push_back(Shape("Body", "Sphere", second, {0, 0.5f * grow, 0}, Vector3::One() * grow));
            parts.push_back(
                Shape("Head", "Sphere", second, {0, 1.3f * grow, 0}, Vector3::One() * (0.6f * grow)));
            break;
    }
    piece["position"] = Authored(spot);
    piece["rotation"] =
        Authored(Vector3{0.0f, static_cast<float>(std::round(random.Range(0.0, 360.0))), 0.0f});
    piece["children"] = std::move(parts);
    return piece;
}

}  // namespace

nlohmann::ordered_json ThemeTemplate(int theme, const std::string& rootName) {
    ContentRandom random(kThemeSeed + static_cast<uint32_t>(theme));
    Json children = Json::array({Ground(theme)});
    // Each piece has a 45 degree slot and strays at most 0.6 of it, so neighbours stay at least 18
    // degrees apart, about 2.5 units at the nearest radius. For i = 2 and a draw of 0.3 the angle
    // is 360 * 2.3 / 8 = 103.5 degrees.
    for (int i = 0; i < kSceneryCount; ++i) {
        // Spread evenly around the stage, each a little off its place.
        const double angle = 2.0 * std::numbers::pi * (i + random.Range(0.0, 0.6)) / kSceneryCount;
        const double radius = random.Range(kSceneryNearest, kSceneryFarthest);
        // Angle 0 lies on the +z axis and grows towards +x.
        const Vector3 spot{static_cast<float>(radius * std::sin(angle)), KaloGame::StageLayout::kFloorTop,
                           static_cast<float>(radius * std::cos(angle))};
        children.push_back(Scenery(theme, i + 1, spot, random));
    }
    return {{"name", rootName}, {"children", std::move(children)}};
}

}  // namespace content
