#pragma once

#include <vector>

#include "tools/content/ContentRandom.h"
#include "tools/content/LevelDifficulty.h"
#include "tools/content/LevelPlan.h"

namespace content {

// Cubes arranged around the origin on the floor; placing the group moves it as a whole. Cubes of a
// group never overlap: side by side they keep a small gap, stacked they touch.
struct CubeGroup {
    std::vector<CubeSpec> cubes;
};

// One pattern the difficulty allows, chosen and sized at random; `colour` is the group's first colour.
CubeGroup MakeCubeGroup(ContentRandom& random, const Difficulty& difficulty, int colour);

// A composite of the given index in its level: a kinematic table, a bar, a corner or a tower.
CompositeSpec MakeComposite(ContentRandom& random, int index);

}  // namespace content
