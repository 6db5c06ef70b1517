/*
 * Checks how long the game's single objects live, in the Singleton holder and in Game, which hands
 * out the event manager and keeps the start-up flags. Singleton makes an object when Create is
 * called, while Game makes the event manager on the first read and caches it, so the two can come
 * to hold different objects. Both kinds of state go with the engine, so the tests run on an engine
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/EventManager.h"
#include "core/Game.h"
#include "core/Singleton.h"
#include "support/EngineFixture.h"

namespace {

using KaloGame::EventManager;
using KaloGame::Game;
using KaloGame::Singleton;

// Counts its constructions; the constructor is private, as for the game's single objects.
class Probe {
public:
    static inline int constructed = 0;
    int serial;

private:
    // The constructor is private, so Singleton has to be a friend to build one.
    friend class Singleton<Probe>;
    Probe() : serial(++constructed) {}
};

class Faulty {
private:
    friend class Singleton<Faulty>;
    Faulty() { throw std::runtime_error("cannot build"); }
};

// The holders live in the engine's world: each test's engine starts without any.
class SingletonTest : public testsupport::EngineTest {
protected:
    // Unlike the holders, this counter is a plain static that survives the engine, so it is set
    // back before each test.
    SingletonTest() { Probe::constructed = 0; }
};

TEST_F(SingletonTest, InstanceIsNoneBeforeTheFirstCreateAndAfterDestroy) {
    EXPECT_EQ(Singleton<Probe>::Instance(), nullptr);
    Singleton<Probe>::Create();
    ASSERT_NE(Singleton<Probe>::Instance(), nullptr);
    EXPECT_EQ(Singleton<Probe>::Instance(), Singleton<Probe>::Instance());
    Singleton<Probe>::Destroy();
    EXPECT_EQ(Singleton<Probe>::Instance(), nullptr);
}

TEST_F(SingletonTest, EveryCreateMakesANewObjectThatReplacesTheStoredOne) {
    Singleton<Probe>::Create();
    const std::shared_ptr<Probe> first = Singleton<Probe>::Instance();
    Singleton<Probe>::Create();
    EXPECT_EQ(Probe::constructed, 2);
    EXPECT_EQ(Singleton<Probe>::Instance()->serial, 2);
    // Destroy and replacement only let go of the holder's reference; other holders keep the object.
    Singleton<Probe>::Destroy();
    EXPECT_EQ(first->serial, 1);
}

TEST_F(SingletonTest, AConstructorFailureReachesTheCallerAndStoresNothing) {
    EXPECT_THROW(Singleton<Faulty>::Create(), std::runtime_error);
    EXPECT_EQ(Singleton<Faulty>::Instance(), nullptr);
}

using GameTest = testsupport::EngineTest;

TEST_F(GameTest, TheEventManagerIsMadeOnFirstReadAndIsTheSameFromThenOn) {
    EXPECT_EQ(Singleton<EventManager>::Instance(), nullptr);
    EventManager& bus = Game::EventManager();
    EXPECT_EQ(Singleton<EventManager>::Instance().get(), &bus);
    EXPECT_EQ(&Game::EventManager(), &bus);
}

TEST_F(GameTest, ASecondCreateReplacesTheSingletonButNotTheLocatorsCache) {
    EventManager& bus = Game::EventManager();
    Singleton<EventManager>::Create();
    EXPECT_NE(Singleton<EventManager>::Instance().get(), &bus);
    // Game still answers with the first object, so from here on its bus is not the one that
    // Singleton holds.
    EXPECT_EQ(&Game::EventManager(), &bus);
    Singleton<EventManager>::Destroy();
    EXPECT_EQ(&Game::EventManager(), &bus);
}

TEST_F(GameTest, AllModulesCountAsStartedOnlyWhenAnalyticsAndAdsBothAre) {
    EXPECT_FALSE(Game::IsAnalysisInited());
    EXPECT_FALSE(Game::IsAdsInited());
    Game::SetIsAnalysisInited(true);
    EXPECT_TRUE(Game::IsAnalysisInited());
    // What the game reaches: the ad flag is never set.
    EXPECT_FALSE(Game::IsAllModuleInited());
    Game::SetIsAdsInited(true);
    EXPECT_TRUE(Game::IsAllModuleInited());
}

TEST_F(GameTest, ANewEngineStartsWithoutTheObjectsAndWithBothFlagsDown) {
    Game::EventManager();
    // A weak pointer, so that the test itself does not keep the manager alive beyond its engine.
    const std::weak_ptr<EventManager> old = Singleton<EventManager>::Instance();
    Game::SetIsAnalysisInited(true);
    Game::SetIsAdsInited(true);
    // Reset before the new engine is made: a plain assignment would build the second engine while
    // the first still exists.
    engine.reset();
    EXPECT_TRUE(old.expired()) << "the objects go with their engine";
    engine = std::make_unique<engine::Engine>(Settings());
    EXPECT_EQ(Singleton<EventManager>::Instance(), nullptr);
    EXPECT_FALSE(Game::IsAnalysisInited());
    EXPECT_FALSE(Game::IsAdsInited());
}

}  // namespace
