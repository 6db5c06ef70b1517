#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/LoadResult.h"
#include "profile/SkinInfo.h"

namespace KaloGame {

// Reads the skin table resource at `path`: one JSON array of rows in catalogue order, each an object
// with the members SkinId (integer), SkinSprite, HolePart2Mat, HolePart4Mat and SuccFxColor (strings),
// named exactly so. Other members are ignored. Any fault gives no rows and a text naming the file,
// the element and the member.
engine::LoadResult<std::vector<SkinInfo>> LoadSkinTable(std::string_view path);

}  // namespace KaloGame
