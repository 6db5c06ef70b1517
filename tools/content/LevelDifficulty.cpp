/*
 * Maps a level number to the limits its generator works within. The level picks one of five bands,
 * and inside a band the cube target, and in the later bands the bombs, grow with the distance from
 * the band's start. Fields a band does not set keep their defaults.
 */
#include "tools/content/LevelDifficulty.h"

namespace content {

namespace {

// The first level of each band after the first.
constexpr int kSecondBand = 6;   // bombs from here
constexpr int kThirdBand = 10;   // composites, pyramids
constexpr int kFourthBand = 20;  // rings, large cubes carrying small ones
constexpr int kFifthBand = 35;

// The cube count grows inside a band from its start count.
int Ramp(int level, int bandStart, int startCount, float perLevel) {
    // The growth is cut to a whole number: level 21 gives 48 + 1.5, so 49.
    return startCount + static_cast<int>(static_cast<float>(level - bandStart) * perLevel);
}

}  // namespace

Difficulty DifficultyOf(int level) {
    Difficulty d;
    // The tests run upwards, so each branch needs just its upper limit. Every branch must fill
    // sizes, because the patterns fall back on its first entry.
    if (level < kSecondBand) {
        d.cubeTarget = Ramp(level, 1, 8, 3.0f);
        d.sizes = {0.5f};
        d.colours = level < 3 ? 1 : 2;
    } else if (level < kThirdBand) {
        d.cubeTarget = Ramp(level, kSecondBand, 22, 3.0f);
        d.sizes = {0.45f, 0.5f, 0.6f};
        d.maxStack = 2;
        d.bombs = level < 8 ? 1 : 2;
        d.colours = 2;
    } else if (level < kFourthBand) {
        d.cubeTarget = Ramp(level, kThirdBand, 32, 2.0f);
        d.sizes = {0.35f, 0.45f, 0.5f, 0.65f, 0.8f};
        d.maxStack = level < 15 ? 2 : 3;
        d.pyramids = true;
        d.bombs = level < 15 ? 2 : 3;
        d.kinematicBombs = level >= 15;
        d.composites = 1;
        d.colours = 3;
    } else if (level < kFifthBand) {
        d.cubeTarget = Ramp(level, kFourthBand, 48, 1.5f);
        d.sizes = {0.3f, 0.4f, 0.5f, 0.7f, 0.9f, 1.0f};
        d.maxStack = 3;
        d.pyramids = true;
        d.rings = true;
        d.bigBases = true;
        // One more bomb every five levels: 2 at level 20, 3 at 25 and 4 at 30.
        d.bombs = 2 + (level - kFourthBand) / 5;
        d.kinematicBombs = true;
        d.composites = level < 27 ? 1 : 2;
        d.colours = 3;
    } else {
        // Runs from 72 cubes at level 35 to 87 at level 50.
        d.cubeTarget = Ramp(level, kFifthBand, 72, 1.0f);
        d.sizes = {0.25f, 0.3f, 0.4f, 0.5f, 0.75f, 1.0f, 1.2f};
        d.maxStack = 4;
        d.pyramids = true;
        d.rings = true;
        d.bigBases = true;
        d.bombs = 4 + (level - kFifthBand) / 5;
        d.kinematicBombs = true;
        d.composites = level < 43 ? 2 : 3;
        d.colours = 4;
    }
    return d;
}

}  // namespace content
