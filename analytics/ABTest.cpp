/*
 * Draws a random group, which then serves only as the fallback for a player with no stored one.
 */
#include "analytics/ABTest.h"

#include <string>

#include "core/LocalTimeSeed.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace KaloGame {

namespace {
// Even odds for the two groups.
constexpr float kGroupAShare = 0.5f;
}  // namespace

ABTest::ABTest() : UseALevel(std::string(kUseALevelKey), false) {}

void ABTest::Init() {
    // Seed, draw, Init: the draw needs the seed, and UseALevel.Init reads Default.
    SeedRandomFromLocalTime(engine::Engine::Current());
    UseALevel.Default = engine::Random::Value() < kGroupAShare;
    UseALevel.Init();
}

}  // namespace KaloGame
