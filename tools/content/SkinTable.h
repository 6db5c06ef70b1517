#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace content {

// The game offers skins 1 (the default) to 4.
inline constexpr int kSkinCount = 4;

struct SkinRow {
    int SkinId = 0;
    std::string SkinSprite;
    std::string HolePart2Mat;
    std::string HolePart4Mat;
    std::string SuccFxColor;
};

std::vector<SkinRow> SkinRows();
std::string SkinSpritePath(int skinId);
// The table as the game reads it: one JSON array, a row per skin, members named like the fields.
nlohmann::ordered_json SkinTable(const std::vector<SkinRow>& rows);

}  // namespace content
