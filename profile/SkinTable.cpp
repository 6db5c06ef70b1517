/*
 * Turns the JSON skin table into rows, all or nothing. LoadSkinTable fetches the parsed document
 * and hands each element to ReadRow, which reads its members through ReadMember. A fault travels
 * back with the row's pointer, and LoadSkinTable adds the path and makes the text.
 */
#include "profile/SkinTable.h"

#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/Resources.h"

namespace KaloGame {

namespace {

using Rows = std::vector<SkinInfo>;

template <class V>
std::optional<engine::JsonFault> ReadMember(const nlohmann::json& row, std::string_view member,
                                            std::string_view pointer, V& out) {
    // Checked here because the read below is the one for optional keys, while a skin row must have
    // the member.
    if (!row.contains(member)) {
        return engine::JsonFault{std::string(pointer), "missing member \"" + std::string(member) + "\""};
    }
    return engine::ReadOptionalKey(row, member, pointer, out);
}

std::optional<engine::JsonFault> ReadRow(const nlohmann::json& row, std::string_view pointer, SkinInfo& out) {
    if (!row.is_object()) {
        return engine::JsonFault{std::string(pointer), engine::ExpectedText("an object", row)};
    }
    // The braces read all five members, in this order, before the loop looks at any result. A row
    // lacking both SkinId and SuccFxColor therefore reports SkinId, and `out` may be partly filled
    // when a fault is returned.
    for (auto fault : {ReadMember(row, "SkinId", pointer, out.SkinId),
                       ReadMember(row, "SkinSprite", pointer, out.SkinSprite),
                       ReadMember(row, "HolePart2Mat", pointer, out.HolePart2Mat),
                       ReadMember(row, "HolePart4Mat", pointer, out.HolePart4Mat),
                       ReadMember(row, "SuccFxColor", pointer, out.SuccFxColor)}) {
        if (fault) {
            return fault;
        }
    }
    return std::nullopt;
}

}  // namespace

engine::LoadResult<Rows> LoadSkinTable(std::string_view path) {
    const engine::LoadResult<engine::JsonAsset> asset =
        engine::Engine::Current().GetResources().TryLoad<engine::JsonAsset>(path);
    if (!asset) {
        return engine::LoadResult<Rows>::Fail(asset.error);
    }
    const nlohmann::json& table = asset.asset->json;
    if (!table.is_array()) {
        return engine::LoadResult<Rows>::Fail(
            engine::FormatFault(path, {"", engine::ExpectedText("an array of skin rows", table)}));
    }
    auto rows = std::make_shared<Rows>();
    for (size_t i = 0; i < table.size(); ++i) {
        SkinInfo row;
        // The pointer counts from 0, so a fault in the third row is reported at "/2". Rows already
        // read are discarded with it.
        if (auto fault = ReadRow(table[i], "/" + std::to_string(i), row)) {
            return engine::LoadResult<Rows>::Fail(engine::FormatFault(path, *fault));
        }
        rows->push_back(std::move(row));
    }
    return {std::move(rows), {}};
}

}  // namespace KaloGame
