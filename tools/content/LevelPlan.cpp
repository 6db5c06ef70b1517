#include "tools/content/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "gameplay/StageLayout.h"
#include "tools/content/ContentRandom.h"
#include "tools/content/LevelDifficulty.h"
#include "tools/content/LevelPatterns.h"
#include "tools/content/Materials.h"
#include "tools/rules/BombSite.h"
#include "tools/rules/StageBounds.h"
#include "tools/rules/SwallowSpots.h"

namespace content {

namespace {

using rules::Bounds;
namespace Layout = KaloGame::StageLayout;
namespace StageBounds = rules::StageBounds;

// Every level draws from its own sequence, so that changing one level leaves the others as they are.
constexpr uint32_t kContentSeed = 20240611;
constexpr uint32_t kLevelSeedStep = 7919;

// Space kept free around patterns and composites, so that the hole finds a way between them.
constexpr float kGroupGap = 0.25f;
// A bomb may sit closer: it is meant to be in the way.
constexpr float kBombGap = 0.15f;
constexpr int kPlacementTries = 80;
constexpr int kLeastOvershoot = 2;
constexpr int kGroupTries = 80;
constexpr int kBombCandidates = 300;
constexpr float kSmallestBomb = 0.6f;
constexpr float kLargestBomb = 0.85f;
// How much a bomb's distance from the hole's way to the centre counts against it, next to its distance
// from the nearest cube.
constexpr float kBombPathWeight = 0.35f;
// Positions are authored on a centimetre grid.
constexpr float kGrid = 0.01f;

float Snap(float value) {
    return std::round(value / kGrid) * kGrid;
}

Bounds CubeBounds(const CubeSpec& cube) {
    const auto corners = StageBounds::BoxCorners(cube.center, engine::Vector3::One() * cube.size,
                                                 engine::Quaternion::Euler(0, cube.yaw, 0));
    return StageBounds::BoundsOf(corners);
}

Bounds BombBounds(const BombSpec& bomb) {
    const engine::Vector3 half = engine::Vector3::One() * (bomb.size * 0.5f);
    return {bomb.center - half, bomb.center + half};
}

Bounds BlockBounds(const CompositeSpec& composite, const BlockSpec& block) {
    return StageBounds::BoundsOf(StageBounds::BoxCorners(composite.origin + block.center, block.size));
}

Bounds Widened(const Bounds& bounds, float gap) {
    const engine::Vector3 pad{gap, 0.0f, gap};
    return {bounds.min - pad, bounds.max + pad};
}

float HorizontalGap(const Bounds& a, const Bounds& b) {
    const float dx = std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
    const float dz = std::max({0.0f, a.min.z - b.max.z, b.min.z - a.max.z});
    return std::hypot(dx, dz);
}

float DistanceToHolePath(float x, float z) {
    const engine::Vector2 from{Layout::kHoleStart.x, Layout::kHoleStart.z};
    const engine::Vector2 to = Layout::kStageCenter;
    const engine::Vector2 way = to - from;
    const float along = std::clamp(
        engine::Vector2::Dot(engine::Vector2{x, z} - from, way) / engine::Vector2::Dot(way, way), 0.0f, 1.0f);
    return engine::Vector2::Distance({x, z}, from + way * along);
}

class Floorplan {
public:
    enum class Parts { Apart, OneBody };

    // True when `items` (the cubes of one pattern, or the parts of one body) lie in the play area, away
    // from the hole's start, clear of each other and `gap` away from everything placed so far. The parts
    // of one body are judged by the box around them all, as the validator does.
    bool Free(const std::vector<Bounds>& items, float gap, Parts parts) const {
        Bounds all = items.front();
        for (size_t i = 0; i < items.size(); ++i) {
            all = all.Union(items[i]);
            for (size_t j = i + 1; j < items.size(); ++j) {
                if (StageBounds::Overlap(items[i], items[j])) {
                    return false;
                }
            }
        }
        if (parts == Parts::OneBody && !StageBounds::InsidePlayArea(all)) {
            return false;
        }
        for (const Bounds& item : items) {
            if (!StageBounds::InsidePlayArea(item) || !StageBounds::ClearOfHoleStart(item)) {
                return false;
            }
            const Bounds wide = Widened(item, gap);
            for (const Bounds& taken : m_taken) {
                if (StageBounds::Overlap(wide, taken)) {
                    return false;
                }
            }
        }
        return true;
    }
    void Take(const std::vector<Bounds>& items) { m_taken.insert(m_taken.end(), items.begin(), items.end()); }

private:
    std::vector<Bounds> m_taken;
};

engine::Vector3 RandomSpot(ContentRandom& random) {
    const double reach = Layout::kPlayAreaRadius;
    return {Snap(static_cast<float>(random.Range(-reach, reach))), Layout::kFloorTop,
            Snap(static_cast<float>(random.Range(-reach, reach)))};
}

std::optional<CompositeSpec> PlaceComposite(ContentRandom& random, Floorplan& layout,
                                            CompositeSpec composite) {
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        composite.origin = RandomSpot(random);
        std::vector<Bounds> parts;
        for (const BlockSpec& block : composite.blocks) {
            parts.push_back(BlockBounds(composite, block));
        }
        if (layout.Free(parts, kGroupGap, Floorplan::Parts::OneBody)) {
            layout.Take(parts);
            return composite;
        }
    }
    return std::nullopt;
}

bool PlaceGroup(ContentRandom& random, Floorplan& layout, const CubeGroup& group,
                std::vector<CubeSpec>& cubes) {
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        const engine::Vector3 spot = RandomSpot(random);
        std::vector<CubeSpec> moved = group.cubes;
        std::vector<Bounds> parts;
        for (CubeSpec& cube : moved) {
            cube.center += spot;
            parts.push_back(CubeBounds(cube));
        }
        if (layout.Free(parts, kGroupGap, Floorplan::Parts::Apart)) {
            layout.Take(parts);
            cubes.insert(cubes.end(), moved.begin(), moved.end());
            return true;
        }
    }
    return false;
}

// Whether the hole can still get to a spot for every cube from which it swallows it, clear of all these
// bombs.
bool AllCubesSwallowable(const std::vector<CubeSpec>& cubes, const std::vector<BombSpec>& bombs) {
    std::vector<rules::SwallowSpots::CubeSite> cubeSites;
    for (const CubeSpec& cube : cubes) {
        cubeSites.push_back({{cube.center.x, cube.center.z}, 0.5f * cube.size});
    }
    std::vector<rules::BombSite> bombSites;
    for (const BombSpec& bomb : bombs) {
        bombSites.push_back(rules::BombFootprint(bomb.center, engine::Vector3::One() * bomb.size));
    }
    return rules::SwallowSpots::AllCanBeSwallowed(cubeSites, bombSites);
}

// Adds to `bombs`, of many free spots, the one snuggest against the cubes and nearest the hole's way to
// the centre that still leaves every cube a way in past the bombs; none when no spot does.
void PlaceBomb(ContentRandom& random, Floorplan& layout, const std::vector<CubeSpec>& cubes,
               std::vector<BombSpec>& bombs, bool kinematic) {
    std::optional<BombSpec> best;
    float bestScore = std::numeric_limits<float>::max();
    for (int candidate = 0; candidate < kBombCandidates; ++candidate) {
        BombSpec bomb;
        bomb.size = Snap(static_cast<float>(random.Range(kSmallestBomb, kLargestBomb)));
        bomb.kinematic = kinematic;
        const engine::Vector3 spot = RandomSpot(random);
        bomb.center = {spot.x, Layout::kFloorTop + bomb.size * 0.5f, spot.z};
        const Bounds bounds = BombBounds(bomb);
        if (!layout.Free({bounds}, kBombGap, Floorplan::Parts::Apart)) {
            continue;
        }
        float nearest = std::numeric_limits<float>::max();
        for (const CubeSpec& cube : cubes) {
            nearest = std::min(nearest, HorizontalGap(bounds, CubeBounds(cube)));
        }
        const float score = nearest + kBombPathWeight * DistanceToHolePath(spot.x, spot.z);
        if (score >= bestScore) {
            continue;
        }
        bombs.push_back(bomb);
        if (AllCubesSwallowable(cubes, bombs)) {
            bestScore = score;
            best = bomb;
        }
        bombs.pop_back();
    }
    if (best) {
        layout.Take({BombBounds(*best)});
        bombs.push_back(*best);
    }
}

}  // namespace

LevelPlan PlanLevel(int level) {
    LevelPlan plan;
    plan.level = level;
    const Difficulty difficulty = DifficultyOf(level);
    ContentRandom random(kContentSeed + kLevelSeedStep * static_cast<uint32_t>(level));
    Floorplan layout;

    for (int i = 0; i < difficulty.composites; ++i) {
        if (auto placed = PlaceComposite(random, layout, MakeComposite(random, i))) {
            plan.composites.push_back(std::move(*placed));
        }
    }

    // Whole patterns are placed; one that would overshoot the target by much is passed over for another.
    const int most = difficulty.cubeTarget + std::max(kLeastOvershoot, difficulty.cubeTarget / 10);
    int groups = 0;
    for (int attempt = 0;
         attempt < kGroupTries && static_cast<int>(plan.cubes.size()) < difficulty.cubeTarget; ++attempt) {
        const CubeGroup group = MakeCubeGroup(random, difficulty, groups % difficulty.colours);
        if (static_cast<int>(plan.cubes.size() + group.cubes.size()) > most) {
            continue;
        }
        if (PlaceGroup(random, layout, group, plan.cubes)) {
            ++groups;
        }
    }
    // The level's colours are a window onto the palette that moves from level to level.
    for (CubeSpec& cube : plan.cubes) {
        cube.colour = (level * 3 + cube.colour) % Materials::kCubeColourCount;
    }

    for (int i = 0; i < difficulty.bombs; ++i) {
        const bool kinematic = difficulty.kinematicBombs && i % 2 == 1;
        PlaceBomb(random, layout, plan.cubes, plan.bombs, kinematic);
    }
    return plan;
}

}  // namespace content
