/*
 * Checks the skin table row by row, then looks for offered ids that no row supplied. A row has to
 * be read in full before its id is recorded and its sprite, materials and colour are tried. Errors
 * are placed by row, "/0" being the first, or have an empty place when they concern the whole
 * table. A bad row does not end the check, but a table that fails to load or is not an array does.
 */
#include "tools/validator/SkinTableCheck.h"

#include <array>
#include <set>
#include <string>

#include "core/HtmlColor.h"
#include "platform/engine/Assets.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/Resources.h"
#include "tools/validator/FileErrors.h"

namespace validator {

namespace {

// Serves to spot unknown members. ReadRow reads the members by name, so a new one must be added
// there and to Row as well.
constexpr std::array<std::string_view, 5> kMembers = {"SkinId", "SkinSprite", "HolePart2Mat", "HolePart4Mat",
                                                      "SuccFxColor"};

struct Row {
    int SkinId = 0;
    std::string SkinSprite;
    std::string HolePart2Mat;
    std::string HolePart4Mat;
    std::string SuccFxColor;
};

// Reads a required member; a missing one or one of another JSON type is an error.
template <class V>
bool ReadMember(const nlohmann::json& row, std::string_view key, const std::string& where, V& out,
                FileErrors& errors) {
    // The reader used below is the one for optional keys, so a missing key is reported here,
    // before it is called.
    if (!row.contains(key)) {
        errors.Add(where, "has no member " + std::string(key));
        return false;
    }
    if (auto fault = engine::ReadOptionalKey(row, key, where, out)) {
        errors.Add(fault->pointer, fault->message);
        return false;
    }
    return true;
}

bool ReadRow(const nlohmann::json& element, const std::string& where, Row& row, FileErrors& errors) {
    if (!element.is_object()) {
        errors.Add(where, engine::ExpectedText("a row object", element));
        return false;
    }
    // An unknown member is reported but does not fail the row, so its known members are still read
    // and checked.
    if (auto unknown = engine::FindUnknownKey(element, kMembers)) {
        errors.Add(where, "unknown member " + *unknown +
                              "; rows have SkinId, SkinSprite, HolePart2Mat, "
                              "HolePart4Mat and SuccFxColor");
    }
    bool ok = ReadMember(element, "SkinId", where, row.SkinId, errors);
    // The call stands to the left of && so that it runs even after a failure; with ok first, one
    // bad member would hide the errors of those after it.
    ok = ReadMember(element, "SkinSprite", where, row.SkinSprite, errors) && ok;
    ok = ReadMember(element, "HolePart2Mat", where, row.HolePart2Mat, errors) && ok;
    ok = ReadMember(element, "HolePart4Mat", where, row.HolePart4Mat, errors) && ok;
    return ReadMember(element, "SuccFxColor", where, row.SuccFxColor, errors) && ok;
}

// Loads the asset as a T just to learn whether that works; the result is dropped on return.
template <class T>
void CheckLoads(engine::Resources& resources, const std::string& where, std::string_view member,
                const std::string& path, FileErrors& errors) {
    engine::LoadResult<T> loaded = resources.TryLoad<T>(path);
    if (!loaded) {
        errors.Add(where, std::string(member) + " \"" + path + "\" does not load: " + loaded.error);
    }
}

void CheckRow(engine::Resources& resources, const Row& row, const std::string& where, FileErrors& errors) {
    CheckLoads<engine::Sprite>(resources, where, "SkinSprite", row.SkinSprite, errors);
    CheckLoads<engine::Material>(resources, where, "HolePart2Mat", row.HolePart2Mat, errors);
    CheckLoads<engine::Material>(resources, where, "HolePart4Mat", row.HolePart4Mat, errors);
    if (!KaloGame::ParseHtmlColor(row.SuccFxColor)) {
        errors.Add(where, "SuccFxColor \"" + row.SuccFxColor + "\" is no HTML colour");
    }
}

}  // namespace

int CheckSkinTable(engine::Resources& resources, FileErrors& errors) {
    engine::LoadResult<engine::JsonAsset> table = resources.TryLoad<engine::JsonAsset>(kSkinTablePath);
    if (!table) {
        errors.Add("", table.error);
        return 0;
    }
    const nlohmann::json& rows = table.asset->json;
    if (!rows.is_array()) {
        errors.Add("", engine::ExpectedText("a JSON array of rows", rows));
        return 0;
    }
    std::set<int> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "/" + std::to_string(i);
        Row row;
        // The id of a rejected row is not recorded: if the only row for skin 3 lacks its colour,
        // the table is also reported as having no row for SkinId 3.
        if (!ReadRow(rows[i], where, row, errors)) {
            continue;
        }
        const std::string named = where + " (SkinId " + std::to_string(row.SkinId) + ")";
        // insert yields false for an id already seen. The repeated row still has its assets and
        // colour checked.
        if (!ids.insert(row.SkinId).second) {
            errors.Add(named, "SkinId " + std::to_string(row.SkinId) +
                                  " appears again; the game only ever sees its first row");
        }
        CheckRow(resources, row, named, errors);
    }
    for (int id = kFirstSkinId; id <= kLastSkinId; ++id) {
        if (ids.count(id) == 0) {
            errors.Add("", "no row has SkinId " + std::to_string(id) + "; the game offers skins " +
                               std::to_string(kFirstSkinId) + " to " + std::to_string(kLastSkinId));
        }
    }
    // Rejected and repeated rows are counted too.
    return static_cast<int>(rows.size());
}

}  // namespace validator
