/*
 * Checks how a level is put together and where its objects start, adding what is wrong to a
 * FileErrors and going on after an error. Tags, components and layers are checked object by
 * object. For placement, the solid colliders are gathered as pieces and grouped into units that
 * move together; units are then tested against the stage, pieces against one another, and loose
 * cubes for a spot where the hole can take them clear of the bombs. Units point into the list of
 * pieces, so that list must be complete before grouping and must outlive them.
 */
#include "tools/validator/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/Bomb.h"
#include "gameplay/Stage.h"
#include "gameplay/StageLayout.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tools/rules/BombSite.h"
#include "tools/rules/ColliderGeometry.h"
#include "tools/rules/RouteMap.h"
#include "tools/rules/StageBounds.h"
#include "tools/rules/SwallowSpots.h"
#include "tools/validator/FileErrors.h"

namespace validator {

namespace {

using engine::SceneObject;
using rules::Bounds;
namespace Layout = KaloGame::StageLayout;
namespace StageBounds = rules::StageBounds;

constexpr std::string_view kCube = "Cube";
constexpr std::string_view kBomb = "Bomb";
constexpr std::string_view kChange = "change";
constexpr std::string_view kDestoyed = "Destoyed";
// CheckObject reports a tag missing from this list as unknown even if CheckTagged has a branch for
// it, so a new tag has to go in both.
constexpr std::array<std::string_view, 5> kLevelTags = {"Untagged", kCube, kBomb, kChange, kDestoyed};

// Rounds to two decimals, so 0.456 reads "0.46". snprintf cuts the text to the buffer and still
// ends it with a null, so a huge float, which can have 39 digits before the point, comes out as
// its first 31 characters.
std::string Number(float value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(value));
    return text.data();
}

// A "Destoyed" composite does not pass this test itself. Its unit becomes swallowable through its
// "change" parts, because GroupIntoUnits asks about the object of each collider.
bool IsSwallowable(const SceneObject& object) {
    return object.CompareTag(kCube) || object.CompareTag(kBomb) || object.CompareTag(kChange);
}

void RequireCollider(const SceneObject& object, std::string_view what, FileErrors& errors) {
    if (object.GetComponents<engine::Collider>().empty()) {
        errors.Add(ObjectPath(object), std::string(what) + " has no collider");
    }
}

void RequireBody(const SceneObject& object, std::string_view what, FileErrors& errors) {
    if (object.GetComponent<engine::RigidBody>() == nullptr) {
        errors.Add(ObjectPath(object), std::string(what) + " has no rigid body on its own object");
    }
}

// Adds one error at most: the material can be asked for only once the renderer is known to exist.
void RequireRenderer(const SceneObject& object, std::string_view what, FileErrors& errors) {
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        errors.Add(ObjectPath(object), std::string(what) + " has no mesh renderer");
    } else if (renderer->GetMaterial() == nullptr) {
        errors.Add(ObjectPath(object), std::string(what) + "'s mesh renderer has no material");
    }
}

// Picks the rules by tag; an untagged object, or one with an unknown tag, matches no branch and
// gets no error here. Cubes and bombs need a body of their own, while a "change" part relies on
// its parent's.
void CheckTagged(const SceneObject& object, FileErrors& errors) {
    const std::string path = ObjectPath(object);
    if (object.CompareTag(kCube)) {
        RequireCollider(object, "cube", errors);
        RequireBody(object, "cube", errors);
        RequireRenderer(object, "cube", errors);
        if (!object.Children().empty()) {
            errors.Add(path, "a loose cube has no child objects, but this one has " +
                                 std::to_string(object.Children().size()));
        }
    } else if (object.CompareTag(kBomb)) {
        RequireCollider(object, "bomb", errors);
        RequireBody(object, "bomb", errors);
        RequireRenderer(object, "bomb", errors);
        const auto* bomb = object.GetComponent<KaloGame::Bomb>();
        if (bomb == nullptr) {
            errors.Add(path, "bomb has no Bomb component");
        } else if (!bomb->FireFix.IsLive()) {
            errors.Add(path, "bomb's FireFix names no particle effect");
        }
    } else if (object.CompareTag(kChange)) {
        RequireCollider(object, "\"change\" part", errors);
        RequireRenderer(object, "\"change\" part", errors);
        // Just the direct parent is asked, so a body further up does not count. The null test has
        // to come first, and a part without a parent gets the same error.
        if (object.Parent() == nullptr || object.Parent()->GetComponent<engine::RigidBody>() == nullptr) {
            errors.Add(path, "\"change\" part's parent has no rigid body to release");
        }
    } else if (object.CompareTag(kDestoyed)) {
        RequireBody(object, "\"Destoyed\" composite", errors);
        const auto& children = object.Children();
        // none_of is true for an empty list, so a composite without children is reported too.
        // Parts nested below the direct children are not found.
        if (std::none_of(children.begin(), children.end(),
                         [](const auto& c) { return c->CompareTag(kChange); })) {
            errors.Add(path, "\"Destoyed\" composite has no \"change\" part");
        }
    }
}

void CheckObject(const SceneObject& object, FileErrors& errors) {
    const std::string path = ObjectPath(object);
    if (std::find(kLevelTags.begin(), kLevelTags.end(), object.Tag()) == kLevelTags.end()) {
        errors.Add(path, "unknown tag \"" + object.Tag() +
                             "\"; level objects are tagged Cube, Bomb, change "
                             "or Destoyed, or left untagged");
    }
    CheckTagged(object, errors);
    const auto colliders = object.GetComponents<engine::Collider>();
    // Only objects that take part in physics are held to the starting layer; an empty object that
    // just groups others may be on any layer.
    const bool physical = !colliders.empty() || object.GetComponent<engine::RigidBody>() != nullptr;
    if (physical && object.Layer() != Layout::kRestingLayer) {
        errors.Add(path, "starts on layer " + std::to_string(object.Layer()) +
                             "; level objects start on the "
                             "resting layer " +
                             std::to_string(Layout::kRestingLayer));
    }
    // CollectPieces leaves trigger colliders out, so the placement checks would not notice them;
    // this is where they are reported.
    if (std::any_of(colliders.begin(), colliders.end(), [](const auto* c) { return c->IsTrigger(); })) {
        errors.Add(path, "has a trigger collider; level objects are solid");
    }
}

// Counts colliders, not objects: a cube with two colliders and a cube with one make 3, and CubeNum
// must then be 3. Triggers count as well. A missing Stage does not stop the test for a level
// without cubes.
void CheckCubeNum(const SceneObject& root, FileErrors& errors) {
    int cubes = 0;
    ForEachObject(root, [&](const SceneObject& object) {
        if (object.CompareTag(kCube)) {
            cubes += static_cast<int>(object.GetComponents<engine::Collider>().size());
        }
    });
    const auto* stage = root.GetComponent<KaloGame::Stage>();
    if (stage == nullptr) {
        errors.Add(ObjectPath(root), "the root has no Stage component");
    } else if (stage->CubeNum != cubes) {
        errors.Add(ObjectPath(root), "CubeNum is " + std::to_string(stage->CubeNum) + " but " +
                                         std::to_string(cubes) + " colliders are tagged Cube");
    }
    if (cubes == 0) {
        errors.Add(ObjectPath(root), "the level has no cube to swallow");
    }
}

// A collider and the body it moves with: the nearest rigid body on its object or above.
struct Piece {
    // Both pointers are borrowed from the level's objects, so a piece is valid only as long as the
    // level is.
    const engine::Collider* collider;
    const engine::RigidBody* body;
    rules::ColliderGeometry geometry;
};

// What moves as one: a body with all its colliders, or a static collider on its own.
struct Unit {
    // The object that errors name: the body's, or the collider's own where there is no body.
    const SceneObject* object = nullptr;
    const engine::RigidBody* body = nullptr;
    std::vector<const Piece*> pieces;
    Bounds bounds;
    // The outline points of all the pieces, one after another, so that the unit's width is
    // measured as a whole.
    std::vector<engine::Vector3> outline;
    bool swallowable = false;
};

// World geometry is worked out once here and shared by the checks that follow, so moving an object
// afterwards would leave its piece out of date.
std::vector<Piece> CollectPieces(const SceneObject& root) {
    std::vector<Piece> pieces;
    ForEachObject(root, [&](const SceneObject& object) {
        for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
            if (!collider->IsTrigger()) {
                pieces.push_back({collider, object.GetComponentInParent<engine::RigidBody>(),
                                  rules::WorldGeometry(*collider)});
            }
        }
    });
    return pieces;
}

// Groups by the address of the body, or of the collider if it has no body: one body with four
// colliders gives one unit, four static colliders give four. Units keep the order of their first
// pieces, so the order of errors does not depend on the addresses.
std::vector<Unit> GroupIntoUnits(const std::vector<Piece>& pieces) {
    std::vector<Unit> units;
    std::map<const void*, size_t> byOwner;
    for (const Piece& piece : pieces) {
        const void* owner = piece.body != nullptr ? static_cast<const void*>(piece.body) : piece.collider;
        // The map stores an index because push_back can move the units in memory, which would
        // break a pointer. For a known owner try_emplace keeps the old index; units.size() is
        // stored only for a new one, whose unit is then added at that place.
        auto [found, added] = byOwner.try_emplace(owner, units.size());
        if (added) {
            Unit unit;
            unit.object = piece.body != nullptr ? &piece.body->Object() : &piece.collider->Object();
            unit.body = piece.body;
            // Starting from the first piece's bounds keeps the union below from also taking in
            // whatever default bounds cover.
            unit.bounds = piece.geometry.bounds;
            units.push_back(std::move(unit));
        }
        Unit& unit = units[found->second];
        unit.pieces.push_back(&piece);
        unit.bounds = unit.bounds.Union(piece.geometry.bounds);
        unit.outline.insert(unit.outline.end(), piece.geometry.outline.begin(), piece.geometry.outline.end());
        unit.swallowable = unit.swallowable || IsSwallowable(piece.collider->Object());
    }
    return units;
}

// The unit's own pieces are left out, since a body cannot hold itself up. What it rests on need
// not be supported in turn: if that is a falling body, its own check reports it.
bool Supported(const Unit& unit, const std::vector<Piece>& pieces) {
    if (StageBounds::RestsOnFloor(unit.bounds)) {
        return true;
    }
    return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& other) {
        // Compares addresses, which works only because the unit's pieces point into this same
        // vector; a copy of it would match nothing.
        const bool own = std::find(unit.pieces.begin(), unit.pieces.end(), &other) != unit.pieces.end();
        return !own && StageBounds::RestsOn(unit.bounds, other.geometry.bounds);
    });
}

void CheckPlacement(const Unit& unit, const std::vector<Piece>& pieces, FileErrors& errors) {
    const std::string path = ObjectPath(*unit.object);
    // One swallowable collider is enough to have the whole unit measured, with the colliders whose
    // own tag is not swallowable.
    if (unit.swallowable) {
        const float width = StageBounds::MouthWidth(unit.outline);
        if (!StageBounds::FitsHoleMouth(width)) {
            errors.Add(path, "is " + Number(width) +
                                 " across seen from above; the hole's mouth takes at most " +
                                 Number(Layout::kMouthFitWidth));
        }
    }
    if (!StageBounds::InsidePlayArea(unit.bounds)) {
        errors.Add(path, "reaches outside the play area, " + Number(Layout::kPlayAreaRadius) +
                             " around the stage centre");
    }
    if (!StageBounds::ClearOfHoleStart(unit.bounds)) {
        errors.Add(path, "starts within " + Number(Layout::kHoleStartClearance) + " of the hole's start");
    }
    // Only a body that gravity moves has to rest on something. Static colliders, kinematic bodies
    // and bodies without gravity may start in mid-air.
    const bool falls = unit.body != nullptr && !unit.body->IsKinematic() && unit.body->UseGravity();
    if (falls && !Supported(unit, pieces)) {
        errors.Add(path, "does not rest at the start: its bottom at " + Number(unit.bounds.min.y) +
                             " is neither on the floor nor on top of another object");
    }
}

// Compares bounds, not exact shapes, so two turned objects can be reported when only the boxes
// around them meet.
void CheckOverlaps(const std::vector<Piece>& pieces, const std::vector<Unit>& units, FileErrors& errors) {
    std::map<const Piece*, const Unit*> unitOf;
    for (const Unit& unit : units) {
        for (const Piece* piece : unit.pieces) {
            unitOf[piece] = &unit;
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Starting after i takes each pair once and never pairs a piece with itself: 4 pieces give
        // 6 pairs. The error goes to the earlier piece and names the later one, and two units that
        // meet at several pieces get several errors.
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            // Pieces of one unit may overlap, as they move together. GroupIntoUnits puts each
            // piece in a unit, so these lookups find an entry and do not add a null one.
            if (unitOf[&pieces[i]] != unitOf[&pieces[j]] &&
                StageBounds::Overlap(pieces[i].geometry.bounds, pieces[j].geometry.bounds)) {
                errors.Add(ObjectPath(pieces[i].collider->Object()),
                           "overlaps " + ObjectPath(pieces[j].collider->Object()) + " at the start");
            }
        }
    }
}

// A position seen from above, so the result's y holds world z.
engine::Vector2 PlanCentre(const Bounds& bounds) {
    const engine::Vector3 centre = bounds.Centre();
    return {centre.x, centre.z};
}

// Half the width of a loose cube seen from above: a box's own, whatever its turn, else its bounds'.
float HalfWidth(const Unit& unit) {
    const engine::Collider* collider = unit.pieces.front()->collider;
    // Turning a box widens its bounds: a 1 by 1 box turned 45 degrees about the vertical has
    // bounds about 1.41 wide, which would give 0.71 instead of 0.5. Its size along its own axes
    // does not change with the turn. The narrower side counts in both cases.
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
        const engine::Vector3 scale = box->Object().GetTransform().LossyScale();
        return 0.5f * std::min(box->Size().x * scale.x, box->Size().z * scale.z);
    }
    return 0.5f * std::min(unit.bounds.max.x - unit.bounds.min.x, unit.bounds.max.z - unit.bounds.min.z);
}

// Only units whose own object is tagged Cube are tried; where a body carries the colliders, the
// tag of the body's object decides. The bombs are gathered in a loop of their own because the
// routes are built once, for all of them.
void CheckSwallowSpots(const std::vector<Unit>& units, FileErrors& errors) {
    std::vector<rules::BombSite> bombs;
    for (const Unit& unit : units) {
        if (unit.object->CompareTag(kBomb)) {
            bombs.push_back(rules::BombFootprint(unit.bounds.Centre(), unit.bounds.Size()));
        }
    }
    rules::RouteMap routes;
    // Routes begin where the hole starts, so a spot with room for a cube does not help if the
    // bombs cut it off.
    routes.Build({Layout::kHoleStart.x, Layout::kHoleStart.z}, bombs, Layout::kStageCenter,
                 Layout::kHoleMoveRadius);
    for (const Unit& unit : units) {
        if (unit.object->CompareTag(kCube) &&
            !rules::SwallowSpots::FindSpot(PlanCentre(unit.bounds), HalfWidth(unit), bombs, routes)) {
            errors.Add(
                ObjectPath(*unit.object),
                "cannot be swallowed: the hole cannot get to a spot that takes it without coming within " +
                    Number(rules::kBombMargin) + " of a bomb");
        }
    }
}

}  // namespace

void CheckLevel(const SceneObject& root, FileErrors& errors) {
    CheckCubeNum(root, errors);
    // Starts at the children, so the root itself is not held to the rules on tags and layers.
    for (const auto& child : root.Children()) {
        ForEachObject(*child, [&](const SceneObject& object) { CheckObject(object, errors); });
    }
    const std::vector<Piece> pieces = CollectPieces(root);
    const std::vector<Unit> units = GroupIntoUnits(pieces);
    for (const Unit& unit : units) {
        CheckPlacement(unit, pieces, errors);
    }
    CheckOverlaps(pieces, units, errors);
    CheckSwallowSpots(units, errors);
}

}  // namespace validator
