#pragma once

#include <vector>

namespace content {

// What a level may contain. The numbers rise band by band over the 50 templates.
struct Difficulty {
    int cubeTarget = 0;        // about this many cubes; whole patterns are placed, so a few more
    std::vector<float> sizes;  // cube edge lengths to choose from
    int maxStack = 1;          // cubes on top of each other, the bottom one included
    bool pyramids = false;
    bool rings = false;
    bool bigBases = false;  // a large cube carrying small ones
    int bombs = 0;
    bool kinematicBombs = false;  // every other bomb is held still until it reaches the mouth
    int composites = 0;
    int colours = 1;
};

Difficulty DifficultyOf(int level);

}  // namespace content
