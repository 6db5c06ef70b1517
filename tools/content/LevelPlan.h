#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace content {

// A loose cube, upright, turned about the vertical axis by `yaw` degrees.
struct CubeSpec {
    engine::Vector3 center;
    float size = 0.5f;
    float yaw = 0.0f;
    int colour = 0;
};

struct BombSpec {
    engine::Vector3 center;
    float size = 0.8f;  // diameter
    bool kinematic = false;
};

// One part of a composite object, relative to the composite's origin on the floor.
struct BlockSpec {
    engine::Vector3 center;
    engine::Vector3 size;
};

// Several parts moving as one body; it drops in whole once any part reaches the hole's mouth.
struct CompositeSpec {
    std::string shape;  // names the object: "Table", "Bar", ...
    engine::Vector3 origin;
    std::vector<BlockSpec> blocks;
    int colour = 0;
    bool kinematic = false;
    bool keepsFalling = false;  // tagged "Destoyed"
};

struct LevelPlan {
    int level = 1;
    std::vector<CubeSpec> cubes;
    std::vector<BombSpec> bombs;
    std::vector<CompositeSpec> composites;
};

// The layout of level template `level` (1 to 50): the same plan on every run, harder as the number grows.
LevelPlan PlanLevel(int level);

}  // namespace content
