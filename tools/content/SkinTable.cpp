/*
 * Builds one row per skin, taking the material paths from Materials so that they match the
 * generated materials, and then turns the rows into the JSON array the game reads.
 */
#include "tools/content/SkinTable.h"

#include <array>

#include "tools/content/Materials.h"

namespace content {

namespace {

// The colour of the ring effect of a won level, per skin.
constexpr std::array<const char*, kSkinCount> kSuccessColours = {"#00E5FF", "#FFD700", "#D86BFF", "#7CFC00"};

}  // namespace

std::string SkinSpritePath(int skinId) {
    return "Sprite/Skin_" + std::to_string(skinId);
}

std::vector<SkinRow> SkinRows() {
    std::vector<SkinRow> rows;
    // Ids start at 1, hence the `id - 1` when picking the colour.
    for (int id = 1; id <= kSkinCount; ++id) {
        rows.push_back({id, SkinSpritePath(id), Materials::HolePart2(id), Materials::HolePart4(id),
                        kSuccessColours[static_cast<size_t>(id - 1)]});
    }
    return rows;
}

nlohmann::ordered_json SkinTable(const std::vector<SkinRow>& rows) {
    // Starting from an explicit array makes an empty list of rows come out as [] rather than null.
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const SkinRow& row : rows) {
        table.push_back({{"SkinId", row.SkinId},
                         {"SkinSprite", row.SkinSprite},
                         {"HolePart2Mat", row.HolePart2Mat},
                         {"HolePart4Mat", row.HolePart4Mat},
                         {"SuccFxColor", row.SuccFxColor}});
    }
    return table;
}

}  // namespace content
