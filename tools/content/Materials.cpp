/*
 * Holds the colour palettes of the generated content and the resource paths that go with them. The
 * small path functions are the one place where a material's name is put together, and All calls
 * those same functions when it pairs each path with its colour. A template that asks for a path
 * therefore gets the name under which All lists the material, as long as its index is within the
 * counts.
 */
#include "tools/content/Materials.h"

#include <array>

namespace content::Materials {

namespace {

using engine::Color;

// Indexed by `colour`; the length comes from the header, so a change to the count there needs a
// matching change of rows here.
constexpr std::array<Color, kCubeColourCount> kCubeColours = {{
    {0.96f, 0.33f, 0.36f},
    {1.00f, 0.67f, 0.20f},
    {0.99f, 0.87f, 0.29f},
    // Teal rather than green: it stands out on the park's grass.
    {0.07f, 0.58f, 0.56f},
    {0.24f, 0.75f, 0.88f},
    {0.38f, 0.47f, 0.95f},
    {0.69f, 0.42f, 0.93f},
    {0.97f, 0.50f, 0.78f},
}};
constexpr std::array<Color, kBlockColourCount> kBlockColours = {{
    {0.72f, 0.52f, 0.33f},
    {0.58f, 0.40f, 0.25f},
    {0.84f, 0.69f, 0.47f},
}};
constexpr Color kBombColour{0.13f, 0.13f, 0.16f};
// Park, desert, winter.
constexpr std::array<Color, 3> kFloorColours = {{
    {0.62f, 0.84f, 0.49f},
    {0.93f, 0.80f, 0.58f},
    {0.86f, 0.93f, 0.98f},
}};
// Indexed by theme, then by part, in the same theme order as the floor colours.
constexpr std::array<std::array<Color, kSceneryPerTheme>, 3> kSceneryColours = {{
    {{{0.49f, 0.33f, 0.22f}, {0.27f, 0.62f, 0.30f}}},
    {{{0.80f, 0.55f, 0.36f}, {0.42f, 0.66f, 0.35f}}},
    {{{0.62f, 0.80f, 0.93f}, {0.98f, 0.98f, 1.00f}}},
}};
// One look per skin: the rim and the inner wall of the hole.
constexpr std::array<std::array<Color, 2>, 4> kHoleColours = {{
    {{{0.20f, 0.22f, 0.30f}, {0.08f, 0.09f, 0.12f}}},
    {{{0.95f, 0.76f, 0.18f}, {0.45f, 0.30f, 0.05f}}},
    {{{0.55f, 0.30f, 0.90f}, {0.20f, 0.08f, 0.35f}}},
    {{{0.30f, 0.85f, 0.45f}, {0.06f, 0.30f, 0.12f}}},
}};

std::string Numbered(const char* stem, int number) {
    return std::string("Material/") + stem + std::to_string(number);
}

}  // namespace

// Colours count from 0 but names count from 1: colour 0 is Material/Cube_1. Themes and skins
// already count from 1 and go into the name unchanged.
std::string Cube(int colour) {
    return Numbered("Cube_", colour + 1);
}
std::string Block(int colour) {
    return Numbered("Block_", colour + 1);
}
std::string Bomb() {
    return "Material/Bomb";
}
std::string Floor(int theme) {
    return Numbered("Floor_", theme);
}
std::string Scenery(int theme, int part) {
    // The temporary string lives until the call returns, and Numbered copies the text, so the
    // pointer does not outlive it.
    return Numbered(("Theme_" + std::to_string(theme) + "_").c_str(), part + 1);
}
std::string HolePart2(int skinId) {
    return Numbered("HolePart2_", skinId);
}
std::string HolePart4(int skinId) {
    return Numbered("HolePart4_", skinId);
}

std::vector<MaterialSpec> All(int themeCount, int skinCount) {
    std::vector<MaterialSpec> all;
    for (int i = 0; i < kCubeColourCount; ++i) {
        all.push_back({Cube(i), kCubeColours[static_cast<size_t>(i)]});
    }
    for (int i = 0; i < kBlockColourCount; ++i) {
        all.push_back({Block(i), kBlockColours[static_cast<size_t>(i)]});
    }
    all.push_back({Bomb(), kBombColour});
    for (int theme = 1; theme <= themeCount; ++theme) {
        // Themes beyond the palette start over: theme 4 would take the colours of theme 1 under a
        // path of its own. Skins wrap round in the same way after the fourth.
        const size_t t = static_cast<size_t>(theme - 1) % kFloorColours.size();
        all.push_back({Floor(theme), kFloorColours[t]});
        for (int part = 0; part < kSceneryPerTheme; ++part) {
            all.push_back({Scenery(theme, part), kSceneryColours[t][static_cast<size_t>(part)]});
        }
    }
    for (int skin = 1; skin <= skinCount; ++skin) {
        const auto& colours = kHoleColours[static_cast<size_t>(skin - 1) % kHoleColours.size()];
        all.push_back({HolePart2(skin), colours[0]});
        all.push_back({HolePart4(skin), colours[1]});
    }
    return all;
}

}  // namespace content::Materials
