#pragma once

#include <memory>

#include "core/Singleton.h"
#include "platform/engine/EngineLocal.h"

namespace KaloGame {

class EventManager;
class LevelManager;
class SkinManager;
class User;

// The service locator: the plain objects that exist once, each created on first use and the same one
// from then on, and two start-up flags. All of it belongs to the running engine: a new engine starts
// with none of the objects and both flags false.
//
// Each accessor is defined next to the type it creates (EventManager here, User and SkinManager in
// profile/, LevelManager in gameplay/), so that core does not link against the layers above it.
class Game {
public:
    static KaloGame::LevelManager& LevelManager();
    static KaloGame::SkinManager& SkinManager();
    static KaloGame::User& User();
    static KaloGame::EventManager& EventManager();

    static bool IsAnalysisInited() { return isAnalysisInited; }
    static void SetIsAnalysisInited(bool inited) { isAnalysisInited = inited; }
    static bool IsAdsInited() { return isAdsInited; }
    static void SetIsAdsInited(bool inited) { isAdsInited = inited; }
    static bool IsAllModuleInited() { return IsAnalysisInited() && IsAdsInited(); }

    // The game's debug switch, off unless a developer sets it; the flow names it GamePlay::DEBUG, and the
    // ad network adapters below the flow read it here.
    static inline bool DEBUG = false;

private:
    // The cache is filled from Singleton<T> after Create(); a constructor that throws leaves it empty,
    // so the next read tries again.
    template <class T>
    static T& Lazy(std::shared_ptr<T>& cache) {
        if (!cache) {
            Singleton<T>::Create();
            cache = Singleton<T>::Instance();
        }
        return *cache;
    }

    static inline engine::EngineLocal<std::shared_ptr<KaloGame::LevelManager>> levelManager;
    static inline engine::EngineLocal<std::shared_ptr<KaloGame::SkinManager>> skinManager;
    static inline engine::EngineLocal<std::shared_ptr<KaloGame::User>> user;
    static inline engine::EngineLocal<std::shared_ptr<KaloGame::EventManager>> eventManager;
    static inline engine::EngineLocal<bool> isAnalysisInited{false};
    static inline engine::EngineLocal<bool> isAdsInited{false};
};

}  // namespace KaloGame
