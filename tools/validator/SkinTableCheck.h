#pragma once

#include <string_view>

namespace engine {
class Resources;
}  // namespace engine

namespace validator {

class FileErrors;

// The skin table's resource path and the ids the game offers: 1 (the default) to 4.
inline constexpr std::string_view kSkinTablePath = "Table/skin.0.json";
inline constexpr int kFirstSkinId = 1;
inline constexpr int kLastSkinId = 4;

// Checks the skin table: a JSON array of rows with SkinId, SkinSprite, HolePart2Mat, HolePart4Mat and
// SuccFxColor, rows for every id the game offers, each sprite and material loadable and each colour an
// HTML colour. Returns the number of rows.
int CheckSkinTable(engine::Resources& resources, FileErrors& errors);

}  // namespace validator
