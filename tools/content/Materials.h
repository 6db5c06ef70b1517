#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace content {

struct MaterialSpec {
    std::string path;  // resource path, without extension
    engine::Color color;
};

// Every material the generated content names, with the paths the templates and the skin table use.
namespace Materials {

inline constexpr int kCubeColourCount = 8;
inline constexpr int kBlockColourCount = 3;
inline constexpr int kSceneryPerTheme = 2;

std::string Cube(int colour);   // 0 to kCubeColourCount - 1
std::string Block(int colour);  // composite parts, 0 to kBlockColourCount - 1
std::string Bomb();
std::string Floor(int theme);              // 1 to 3
std::string Scenery(int theme, int part);  // part 0 to kSceneryPerTheme - 1
std::string HolePart2(int skinId);
std::string HolePart4(int skinId);

std::vector<MaterialSpec> All(int themeCount, int skinCount);

}  // namespace Materials

}  // namespace content
