/*
 * Keeps the skin rows in memory and the chosen skin id in the preference store. Init fills the
 * rows first and only then goes through SetCurrentSkinId, so a subscriber told of the id can
 * already look up its row.
 */
#include "profile/SkinManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "profile/SkinTable.h"

namespace KaloGame {

SkinManager::InitResult SkinManager::Init() {
    engine::LoadResult<std::vector<SkinInfo>> table = LoadSkinTable(kSkinTablePath);
    if (!table) {
        SkinList.clear();
        engine::Log::Error("SkinManager: " + table.error);
        return {table.error};
    }
    SkinList = *table.asset;
    for (SkinInfo& row : SkinList) {
        row.Init();
    }
    // With nothing stored yet, this also writes the default id 1 to the store.
    SetCurrentSkinId(CurrentSkinId());
    return {};
}

int SkinManager::CurrentSkinId() const {
    return engine::Engine::Current().GetPreferences().GetInt(kCurrentSkinIdKey, kDefaultSkinId);
}

void SkinManager::SetCurrentSkinId(int id) {
    StoreCurrentSkinId(id);
    onSkinChanged.Notify(id);
}

void SkinManager::StoreCurrentSkinId(int id) {
    engine::Engine::Current().GetPreferences().SetInt(kCurrentSkinIdKey, id);
}

SkinInfo SkinManager::GetSkinInfo(int id) const {
    const auto row =
        std::find_if(SkinList.begin(), SkinList.end(), [id](const SkinInfo& r) { return r.SkinId == id; });
    // A copy, so it stays valid when a later Init replaces the list.
    return row == SkinList.end() ? SkinInfo{} : *row;
}

std::optional<int> SkinManager::RewardSkinAfter(int levelNum) {
    const auto reward = std::find_if(kRewardSkins.begin(), kRewardSkins.end(),
                                     [levelNum](const RewardSkin& r) { return r.level == levelNum; });
    // Only the exact level counts: 3 gives skin 2, while 4 gives nothing.
    return reward == kRewardSkins.end() ? std::nullopt : std::optional<int>(reward->skinId);
}

}  // namespace KaloGame
