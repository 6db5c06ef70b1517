/*
 * Builds the cube patterns and composite bodies that levels are put together from, in coordinates
 * around the origin with the floor at height 0. MakeCubeGroup picks among the patterns the
 * difficulty allows, draws sizes and counts within its limits and passes them to a builder that
 * uses no random numbers. MakeComposite does the same for bodies made of touching blocks. All
 * draws come from the caller's generator, so adding, removing or reordering one changes everything
 * generated after it from the same seed.
 */
#include "tools/content/LevelPatterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

namespace content {

namespace {

// Space left between neighbouring cubes of a pattern, so that they start apart.
constexpr float kSideGap = 0.06f;
// Pyramid layers sit on the cubes below, which therefore nearly touch.
constexpr float kPyramidGap = 0.02f;
// Space between the cubes of a ring, along the ring.
constexpr float kRingGap = 0.1f;
constexpr float kSmallestRingRadius = 0.9f;
constexpr float kLargestRingRadius = 1.5f;
// Cubes larger than this stand at most two high, so that towers stay steady.
constexpr float kTallStackLimit = 0.75f;
// A grid pattern holds at most this many cubes, so that one pattern never fills a level alone.
constexpr int kMostCubesPerGrid = 36;
// A large base carries four cubes a little smaller than half its edge.
constexpr float kBaseTopGap = 0.06f;
constexpr float kSmallestBase = 0.9f;

// Allowed decides which of these can be drawn, and MakeCubeGroup has a case for each.
enum class Pattern { Grid, Row, Towers, Pyramid, Ring, BigBase };

std::vector<float> SizesBetween(const Difficulty& d, float low, float high) {
    std::vector<float> sizes;
    std::copy_if(d.sizes.begin(), d.sizes.end(), std::back_inserter(sizes),
                 [&](float size) { return size >= low && size <= high; });
    // Falls back to the first size when none is in range, since Pick needs at least one item. The
    // sizes themselves must therefore not be empty.
    return sizes.empty() ? std::vector<float>{d.sizes.front()} : sizes;
}

float PickSize(ContentRandom& random, const Difficulty& d, float low = 0.0f, float high = 10.0f) {
    const std::vector<float> sizes = SizesBetween(d, low, high);
    return random.Pick(std::span<const float>(sizes));
}

int StackHeight(ContentRandom& random, const Difficulty& d, float size) {
    // With maxStack 3, a cube of 0.8 is stacked at most 2 high, while one of exactly 0.75 may
    // still reach 3.
    const int limit = size > kTallStackLimit ? std::min(d.maxStack, 2) : d.maxStack;
    return random.Range(1, limit);
}

// Columns of `height` cubes on an nx by nz grid, centred on the origin.
CubeGroup Grid(int nx, int nz, int height, float size, float gap, int colour, int colours) {
    CubeGroup group;
    const float pitch = size + gap;
    for (int layer = 0; layer < height; ++layer) {
        for (int i = 0; i < nx; ++i) {
            for (int k = 0; k < nz; ++k) {
                // Subtracting half of nx - 1 centres the columns: three cubes of 0.5 with a gap of
                // 0.06 stand at -0.56, 0 and 0.56. The layers get no gap, so their centres are at
                // 0.25, 0.75 and so on.
                group.cubes.push_back({{(static_cast<float>(i) - static_cast<float>(nx - 1) * 0.5f) * pitch,
                                        size * (0.5f + static_cast<float>(layer)),
                                        (static_cast<float>(k) - static_cast<float>(nz - 1) * 0.5f) * pitch},
                                       size,
                                       0.0f,
                                       (colour + layer) % colours});
            }
        }
    }
    return group;
}

CubeGroup Pyramid(int base, float size, int colour, int colours) {
    CubeGroup group;
    const float pitch = size + kPyramidGap;
    for (int layer = 0; layer < base; ++layer) {
        // Each layer is one cube narrower and centred on its own, which shifts it by half a pitch,
        // so a cube rests on the four below it. A base of 3 takes 9 + 4 + 1 = 14 cubes.
        const int n = base - layer;
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < n; ++k) {
                group.cubes.push_back({{(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * pitch,
                                        size * (0.5f + static_cast<float>(layer)),
                                        (static_cast<float>(k) - static_cast<float>(n - 1) * 0.5f) * pitch},
                                       size,
                                       0.0f,
                                       (colour + layer) % colours});
            }
        }
    }
    return group;
}

// Cubes around a circle, each turned to face the centre.
CubeGroup Ring(float radius, float size, int colour, int colours) {
    CubeGroup group;
    // A turned cube is up to sqrt(2) times its edge across; neighbours are that far apart in a straight line.
    const float across = size * std::numbers::sqrt2_v<float> + kRingGap;
    // Neighbours on the circle are 2 * radius * sin(pi / count) apart, and this is the largest
    // count that keeps them at least `across` apart. For size 0.45 and radius 0.9, across is about
    // 0.736 and the quotient about 7.45, so 7 cubes. The min keeps asin within its domain when the
    // cubes are too large for the circle.
    const int count =
        static_cast<int>(std::numbers::pi_v<float> / std::asin(std::min(1.0f, across / (2.0f * radius))));
    for (int i = 0; i < count; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        // Only the turn is rounded to whole degrees; the position keeps the exact angle. The angle
        // starts at +z, which is why x uses the sine and z the cosine.
        const float degrees = std::round(angle * 180.0f / std::numbers::pi_v<float>);
        group.cubes.push_back({{radius * std::sin(angle), size * 0.5f, radius * std::cos(angle)},
                               size,
                               degrees,
                               (colour + i % 2) % colours});
    }
    return group;
}

// A large cube with four small ones on its top.
CubeGroup BigBase(float base, int colour, int colours) {
    CubeGroup group;
    group.cubes.push_back({{0.0f, base * 0.5f, 0.0f}, base, 0.0f, colour % colours});
    // Rounds down to a step of 0.05 so that the four always fit: a base of 1.0 gives 0.47, then
    // 0.45. Their centres are then 0.255 from the middle and their outer edges at 0.48, inside the
    // base's 0.5.
    const float small = std::floor((base - kBaseTopGap) * 0.5f * 20.0f) / 20.0f;
    const float offset = (small + kBaseTopGap) * 0.5f;
    for (const float x : {-offset, offset}) {
        for (const float z : {-offset, offset}) {
            group.cubes.push_back({{x, base + small * 0.5f, z}, small, 0.0f, (colour + 1) % colours});
        }
    }
    return group;
}

std::vector<Pattern> Allowed(const Difficulty& d) {
    // These two need no permission, so the list is never empty when Pick draws from it. Every
    // listed pattern is equally likely.
    std::vector<Pattern> patterns = {Pattern::Grid, Pattern::Row};
    if (d.maxStack > 1) {
        patterns.push_back(Pattern::Towers);
    }
    if (d.pyramids) {
        patterns.push_back(Pattern::Pyramid);
    }
    if (d.rings) {
        patterns.push_back(Pattern::Ring);
    }
    if (d.bigBases) {
        patterns.push_back(Pattern::BigBase);
    }
    return patterns;
}

}  // namespace

CubeGroup MakeCubeGroup(ContentRandom& random, const Difficulty& d, int colour) {
    const std::vector<Pattern> patterns = Allowed(d);
    const int colours = d.colours;
    switch (random.Pick(std::span<const Pattern>(patterns))) {
        case Pattern::Grid: {
            const float size = PickSize(random, d);
            const int most = size > kTallStackLimit ? 3 : 5;
            const int nx = random.Range(2, most);
            const int nz = random.Range(2, most);
            // The footprint limits the height: 5 by 5 leaves 36 / 25 = 1 layer, 3 by 4 allows up
            // to 3. The height is drawn before it is cut, so the number of draws does not depend
            // on the footprint.
            const int height =
                std::min(StackHeight(random, d, size), std::max(1, kMostCubesPerGrid / (nx * nz)));
            return Grid(nx, nz, height, size, kSideGap, colour, colours);
        }
        case Pattern::Row: {
            const float size = PickSize(random, d);
            const int length = random.Range(3, size > kTallStackLimit ? 4 : 7);
            const int height = std::min(StackHeight(random, d, size), 2);
            // The coin toss decides whether the row runs along x or along z.
            return random.Chance(0.5) ? Grid(length, 1, height, size, kSideGap, colour, colours)
                                      : Grid(1, length, height, size, kSideGap, colour, colours);
        }
        case Pattern::Towers: {
            const float size = PickSize(random, d, 0.0f, 0.5f);
            // Allowed offers towers only when maxStack is above 1, so the range from 2 is valid.
            // Sizes up to 0.5 are below the tall stack limit, so StackHeight is not needed.
            return Grid(2, 2, random.Range(2, d.maxStack), size, kSideGap * 2.0f, colour, colours);
        }
        case Pattern::Pyramid: {
            const float size = PickSize(random, d, 0.0f, 0.5f);
            // Pyramids need a maxStack of at least 2, or this range would be upside down; the
            // bands that enable them all have it.
            return Pyramid(random.Range(2, std::min(d.maxStack, 4)), size, colour, colours);
        }
        case Pattern::Ring: {
            // The radius is drawn in its own statement, because C++ leaves the order of argument
            // evaluation open and the size is drawn in the call below.
            const float radius = static_cast<float>(random.Range(kSmallestRingRadius, kLargestRingRadius));
            return Ring(std::round(radius * 10.0f) / 10.0f, PickSize(random, d, 0.0f, 0.45f), colour,
                        colours);
        }
        case Pattern::BigBase:
            return BigBase(PickSize(random, d, kSmallestBase), colour, colours);
    }
    return {};
}

CompositeSpec MakeComposite(ContentRandom& random, int index) {
    CompositeSpec composite;
    composite.colour = index % 3;
    // By default odd indices are held still and even ones keep falling; the table overrides both.
    composite.kinematic = index % 2 == 1;
    composite.keepsFalling = index % 2 == 0;
    switch (random.Range(0, 3)) {
        case 0: {
            // Held still on four legs until it is swallowed, and it stays falling once let go.
            composite.shape = "Table";
            composite.kinematic = true;
            composite.keepsFalling = true;
            constexpr float kLeg = 0.16f;
            constexpr float kLegHeight = 0.5f;
            constexpr float kTop = 1.2f;
            constexpr float kTopThickness = 0.16f;
            // Puts the outer sides of the legs flush with the top: 0.52 + 0.08 = 0.6, half of 1.2.
            const float corner = (kTop - kLeg) * 0.5f;
            for (const float x : {-corner, corner}) {
                for (const float z : {-corner, corner}) {
                    composite.blocks.push_back({{x, kLegHeight * 0.5f, z}, {kLeg, kLegHeight, kLeg}});
                }
            }
            composite.blocks.push_back(
                {{0.0f, kLegHeight + kTopThickness * 0.5f, 0.0f}, {kTop, kTopThickness, kTop}});
            break;
        }
        case 1: {
            composite.shape = "Bar";
            constexpr float kBlock = 0.42f;
            // Blocks are spaced by exactly their edge, so they touch and form one bar 1.26 long.
            for (const float x : {-kBlock, 0.0f, kBlock}) {
                composite.blocks.push_back({{x, kBlock * 0.5f, 0.0f}, {kBlock, kBlock, kBlock}});
            }
            break;
        }
        case 2: {
            composite.shape = "Corner";
            constexpr float kBlock = 0.5f;
            constexpr float kHalf = kBlock * 0.5f;
            // Three quarters of a 2 by 2 square; the quarter at +x, +z stays open.
            for (const auto& [x, z] :
                 std::array<std::array<float, 2>, 3>{{{-kHalf, -kHalf}, {kHalf, -kHalf}, {-kHalf, kHalf}}}) {
                composite.blocks.push_back({{x, kHalf, z}, {kBlock, kBlock, kBlock}});
            }
            break;
        }
        // Takes the remaining draw, 3, as Range includes both ends. The block centres are at
        // 0.225, 0.675 and 1.125.
        default: {
            composite.shape = "Tower";
            constexpr float kBlock = 0.45f;
            for (int level = 0; level < 3; ++level) {
                composite.blocks.push_back(
                    {{0.0f, kBlock * (0.5f + static_cast<float>(level)), 0.0f}, {kBlock, kBlock, kBlock}});
            }
            break;
        }
    }
    return composite;
}

}  // namespace content
