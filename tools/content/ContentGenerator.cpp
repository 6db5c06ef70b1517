/*
 * Writes the game's generated content into a folder: materials, level and theme templates, the
 * skin table and the skin sprites. Level and theme paths come from the game's own LevelManager, so
 * the files are named the way the game names them. Each step hands its finished text or bytes to
 * the shared ContentFolder, which also collects the errors, so one failed file does not stop the
 * rest.
 */
#include "tools/content/ContentGenerator.h"

#include <string>

#include "core/Game.h"
#include "gameplay/LevelManager.h"
#include "platform/engine/Engine.h"
#include "tools/content/ContentFolder.h"
#include "tools/content/LevelPlan.h"
#include "tools/content/LevelTemplate.h"
#include "tools/content/Materials.h"
#include "tools/content/SkinSprites.h"
#include "tools/content/SkinTable.h"
#include "tools/content/ThemeTemplate.h"

namespace content {

namespace {

constexpr const char* kJson = ".json";
constexpr const char* kSkinTablePath = "Table/skin.0.json";

// "Stage/Stage_7" names its root "Stage_7".
std::string LastPart(const std::string& path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

void WriteMaterials(ContentFolder& folder) {
    for (const MaterialSpec& material : Materials::All(KaloGame::LevelManager::kThemeCount, kSkinCount)) {
        folder.Write(material.path + kJson,
                     nlohmann::ordered_json{{"color", Authored(material.color)}}.dump() + "\n");
    }
}

void WriteLevels(ContentFolder& folder) {
    // The catalogue is one of the locator's objects, which belong to a running engine.
    const engine::Engine catalogueEngine;
    // This reference must not be used beyond the life of catalogueEngine above.
    const KaloGame::LevelManager& levels = KaloGame::Game::LevelManager();
    // Levels count from 1, so the last one is kStageCount itself.
    for (int level = 1; level <= KaloGame::LevelManager::kStageCount; ++level) {
        const std::string path = levels.GetStagePath(level);
        folder.Write(path + kJson, TemplateText(LevelTemplate(PlanLevel(level), LastPart(path))));
    }
}

void WriteThemes(ContentFolder& folder) {
    for (int theme = 1; theme <= KaloGame::LevelManager::kThemeCount; ++theme) {
        const std::string path = KaloGame::LevelManager::GetThemePath(theme);
        folder.Write(path + kJson, TemplateText(ThemeTemplate(theme, LastPart(path))));
    }
}

void WriteSkins(ContentFolder& folder) {
    // The same rows feed the table and the sprites, so each image is written to the path its row
    // names.
    const std::vector<SkinRow> rows = SkinRows();
    folder.WriteJson(kSkinTablePath, SkinTable(rows));
    for (const SkinRow& row : rows) {
        const std::string png = EncodePng(PaintSkinSprite(row.SkinId));
        // An empty result means the encoding failed; it is recorded and the next skin follows.
        if (png.empty()) {
            folder.Fail("cannot encode the sprite " + row.SkinSprite);
        } else {
            folder.Write(row.SkinSprite + ".png", png);
        }
    }
}

}  // namespace

void GenerateContent(ContentFolder& folder) {
    WriteMaterials(folder);
    WriteLevels(folder);
    WriteThemes(folder);
    WriteSkins(folder);
}

}  // namespace content
