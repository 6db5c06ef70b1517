/*
 * Turns a level plan into the JSON tree of one level: a root with a Stage component and a child
 * for each cube, composite and bomb. LevelTemplate walks the three lists in turn and hands each
 * spec, with a number counted from 1, to the builder for its kind. The builders share Object for
 * name, tag and layer and RestingBody for the sleeping body. No state is kept between calls.
 */
#include "tools/content/LevelTemplate.h"

#include <algorithm>
#include <cmath>

#include "gameplay/StageLayout.h"
#include "tools/content/ContentFolder.h"
#include "tools/content/Materials.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;

// A cube of this edge weighs 1; others weigh by their volume, within limits that keep stacks steady.
constexpr float kUnitMassEdge = 0.5f;
// Mass is (edge / 0.5) cubed, so an edge of 0.3 would weigh 0.216 and is raised to 0.25. An edge
// of 1 gives exactly 8, and larger cubes weigh no more than that.
constexpr float kLightestCube = 0.25f;
constexpr float kHeaviestCube = 8.0f;
// Fixed whatever the bomb's size, unlike a cube's mass, which follows its edge.
constexpr float kBombMass = 2.0f;
constexpr float kBombAngularDrag = 0.5f;
// The fire burns on top of the bomb, authored for a bomb of scale 1.
constexpr float kFireHeight = 0.6f;

// A null `tag` leaves the member out rather than writing an empty one. The ordered JSON type keeps
// members in the order they are added, so name, tag and layer lead.
Json Object(const std::string& name, const char* tag) {
    Json object = {{"name", name}};
    if (tag != nullptr) {
        object["tag"] = tag;
    }
    object["layer"] = KaloGame::StageLayout::kRestingLayer;
    return object;
}

// Everything is placed at rest, so its body sleeps until the hole disturbs it: a fresh level costs the
// physics nothing.
Json RestingBody() {
    return {{"type", "RigidBody"}, {"startAsleep", true}};
}

Json CubeObject(const CubeSpec& cube, int number) {
    Json object = Object("Cube_" + std::to_string(number), "Cube");
    object["position"] = Authored(cube.center);
    if (cube.yaw != 0.0f) {
        object["rotation"] = Authored(engine::Vector3{0.0f, cube.yaw, 0.0f});
    }
    object["scale"] = Authored(engine::Vector3::One() * cube.size);
    Json body = RestingBody();
    const float mass = std::clamp(std::pow(cube.size / kUnitMassEdge, 3.0f), kLightestCube, kHeaviestCube);
    // Compares the mass in the form it is written in, so a cube of edge 0.5 carries no mass
    // member, while one of edge 0.4 gets about 0.512.
    if (Authored(mass) != 1.0) {
        body["mass"] = Authored(mass);
    }
    // The array takes a copy of `body`, so the mass has to be set before this point.
    object["components"] =
        Json::array({{{"type", "MeshRenderer"}, {"material", Materials::Cube(cube.colour)}},
                     {{"type", "BoxCollider"}},
                     body});
    return object;
}

// The parent holds the single body and the parts hold just renderers and colliders, which is what
// makes them move together. `number` counts all composites whatever their shape: a Table followed
// by a Bar gives Table_1 and Bar_2.
Json CompositeObject(const CompositeSpec& composite, int number) {
    const std::string name = composite.shape + "_" + std::to_string(number);
    Json object = Object(name, composite.keepsFalling ? "Destoyed" : nullptr);
    object["position"] = Authored(composite.origin);
    Json body = RestingBody();
    // One unit of mass per part, regardless of the parts' sizes: five blocks weigh 5.
    body["mass"] = static_cast<int>(composite.blocks.size());
    if (composite.kinematic) {
        body["kinematic"] = true;
    }
    object["components"] = Json::array({body});
    Json parts = Json::array();
    for (size_t i = 0; i < composite.blocks.size(); ++i) {
        const BlockSpec& block = composite.blocks[i];
        Json part = Object("Part_" + std::to_string(i + 1), "change");
        part["position"] = Authored(block.center);
        part["scale"] = Authored(block.size);
        part["components"] =
            Json::array({{{"type", "MeshRenderer"}, {"material", Materials::Block(composite.colour)}},
                         {{"type", "BoxCollider"}}});
        parts.push_back(std::move(part));
    }
    object["children"] = std::move(parts);
    return object;
}

Json Fire() {
    Json fire = {{"name", "Fire"}, {"layer", KaloGame::StageLayout::kRestingLayer}};
    // Measured in the bomb's own scale: on a bomb of size 0.8 the fire sits 0.48 above the centre,
    // just clear of the 0.4 radius.
    fire["position"] = Authored(engine::Vector3{0.0f, kFireHeight, 0.0f});
    fire["components"] = Json::array({{{"type", "ParticleEffect"},
                                       {"looping", true},
                                       {"duration", 1},
                                       {"startColor", Authored(engine::Color{1.0f, 0.55f, 0.1f})},
                                       {"startLifetime", 0.5},
                                       {"startSpeed", 0.6},
                                       {"startSize", 0.2},
                                       {"emissionRate", 24},
                                       {"maxParticles", 40}}});
    return fire;
}

Json BombObject(const BombSpec& bomb, int number) {
    const std::string name = "Bomb_" + std::to_string(number);
    Json object = Object(name, "Bomb");
    object["position"] = Authored(bomb.center);
    object["scale"] = Authored(engine::Vector3::One() * bomb.size);
    Json body = RestingBody();
    body["mass"] = kBombMass;
    body["angularDrag"] = kBombAngularDrag;
    if (bomb.kinematic) {
        body["kinematic"] = true;
    }
    // `FireFix` refers to the fire by path, such as Bomb_1/Fire, so it has to match both the
    // bomb's name and the name given in Fire.
    object["components"] =
        Json::array({{{"type", "MeshRenderer"}, {"mesh", "Sphere"}, {"material", Materials::Bomb()}},
                     {{"type", "SphereCollider"}},
                     body,
                     {{"type", "Bomb"}, {"FireFix", {{"ref", name + "/Fire"}}}}});
    object["children"] = Json::array({Fire()});
    return object;
}

}  // namespace

nlohmann::ordered_json LevelTemplate(const LevelPlan& plan, const std::string& rootName) {
    Json root = {{"name", rootName}};
    // `CubeNum` counts the loose cubes alone, not composites or bombs.
    root["components"] = Json::array({{{"type", "Stage"}, {"CubeNum", static_cast<int>(plan.cubes.size())}}});
    Json children = Json::array();
    for (size_t i = 0; i < plan.cubes.size(); ++i) {
        children.push_back(CubeObject(plan.cubes[i], static_cast<int>(i) + 1));
    }
    for (size_t i = 0; i < plan.composites.size(); ++i) {
        children.push_back(CompositeObject(plan.composites[i], static_cast<int>(i) + 1));
    }
    for (size_t i = 0; i < plan.bombs.size(); ++i) {
        children.push_back(BombObject(plan.bombs[i], static_cast<int>(i) + 1));
    }
    root["children"] = std::move(children);
    return root;
}

}  // namespace content
