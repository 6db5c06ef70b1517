#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Signal.h"
#include "profile/SkinInfo.h"

namespace KaloGame {

template <class T>
class Singleton;

// The skin catalogue: the skin table's rows, the current skin id (kept in the preference store) with
// its change notification, and the levels after which a skin is offered, with the skin each offers.
// Reached through Game::SkinManager(). Main thread only.
class SkinManager {
public:
    static constexpr std::string_view kSkinTablePath = "Table/skin.0.json";
    static constexpr std::string_view kCurrentSkinIdKey = "CurrentSkinId";
    static constexpr int kDefaultSkinId = 1;
    // A level after which a skin is offered, and the skin it offers.
    struct RewardSkin {
        int level;
        int skinId;
    };
    static constexpr std::array<RewardSkin, 3> kRewardSkins = {{{3, 2}, {10, 3}, {20, 4}}};

    struct InitResult {
        // Empty when the table was read; otherwise the fault, already logged as an error.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // Reads the skin table, then writes the current skin id back, which notifies the subscribers with
    // it. A missing or faulty table leaves the catalogue without rows and notifies nobody.
    InitResult Init();

    // Read from the store on every call; kDefaultSkinId when nothing is stored.
    int CurrentSkinId() const;
    // Stores the id, then notifies every subscriber, also when the id is unchanged or has no row.
    void SetCurrentSkinId(int id);
    // Stores the id without notifying anyone: an earned skin kept before the hole is dressed with it.
    void StoreCurrentSkinId(int id);
    SkinInfo CurrentSkin() const { return GetSkinInfo(CurrentSkinId()); }
    // The first row with the id, or an empty row (id 0, no texts).
    SkinInfo GetSkinInfo(int id) const;
    // True when a skin is offered after passing this level.
    bool CanReward(int levelNum) const { return RewardSkinAfter(levelNum).has_value(); }
    // The skin offered after passing this level; none for a level without an offer.
    static std::optional<int> RewardSkinAfter(int levelNum);

    std::vector<SkinInfo> SkinList;
    // Called with the new current skin id.
    Signal<SkinManager, int> onSkinChanged;

private:
    friend class Singleton<SkinManager>;
    SkinManager() = default;
};

}  // namespace KaloGame
