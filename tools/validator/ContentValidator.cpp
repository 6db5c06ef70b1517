/*
 * Loads level and theme templates in a headless engine, copies each into the scene, runs a check
 * on the copy and gathers the faults in one report. Levels and themes share the same path through
 * CheckTemplate and differ only in the resource path and the check handed to it. FileErrors ties a
 * finding to its file, while LogCollector adds what the engine logged meanwhile. All of them
 * append to the same error list, so faults stand in the order the checks ran: hole reach, levels,
 * themes, skin table.
 */
#include "tools/validator/ContentValidator.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "core/Game.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "tools/validator/FileErrors.h"
#include "tools/validator/LevelCheck.h"
#include "tools/validator/SkinTableCheck.h"
#include "tools/validator/ViewCheck.h"

namespace validator {

namespace {

constexpr const char* kTemplateExtension = ".json";

using CheckCopy = std::function<void(const engine::SceneObject& root, FileErrors& errors)>;

// Lines the engine logs while a template is loaded and copied are faults of
// that template.
class LogCollector {
public:
    // The sink is shared with the log and also kept here, so that AddTo can read its lines and the
    // destructor can remove this very sink. Only lines logged during the collector's lifetime are
    // seen.
    LogCollector() : m_sink(std::make_shared<engine::CaptureLogSink>()) { engine::Log::AddSink(m_sink); }
    ~LogCollector() { engine::Log::RemoveSink(m_sink); }
    // A copy would hold the same sink, and its destructor would unhook it while the first
    // collector was still listening.
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    // Warnings and errors, but the one already reported as `known`.
    void AddTo(FileErrors& errors, const std::string& known) const {
        for (const engine::LogLine& line : m_sink->Lines()) {
            // The match is on the whole text, so a line that merely contains `known` is still
            // reported.
            if (line.level != engine::LogLevel::Info && line.text != known) {
                errors.Add("", line.text);
            }
        }
    }

private:
    std::shared_ptr<engine::CaptureLogSink> m_sink;
};

// Follows the chain from floor child to renderer to material and reports only the first missing
// link, so a theme gets at most one error here.
void CheckTheme(const engine::SceneObject& root, FileErrors& errors) {
    const engine::SceneObject* ground = root.FindChild(KaloGame::kThemeFloorChild);
    if (ground == nullptr) {
        errors.Add(ObjectPath(root), "has no child named \"" + std::string(KaloGame::kThemeFloorChild) +
                                         "\" to give the floor its material");
        return;
    }
    const auto* renderer = ground->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        errors.Add(ObjectPath(*ground), "has no mesh renderer to give the floor its material");
    } else if (renderer->GetMaterial() == nullptr) {
        errors.Add(ObjectPath(*ground), "has a mesh renderer without a material for the floor");
    }
}

// Loads the template at `path`, copies it into the scene, checks the copy, and
// removes it again.
void CheckTemplate(engine::Engine& engine, const std::string& path, const CheckCopy& check,
                   std::vector<ContentError>& report) {
    FileErrors errors(path + kTemplateExtension, report);
    // Listening starts before the load, so lines logged by the load itself are caught as well.
    const LogCollector log;
    engine::LoadResult<engine::Template> loaded = engine.GetResources().TryLoad<engine::Template>(path);
    if (!loaded) {
        errors.Add("", loaded.error);
        return;
    }
    const engine::InstantiateResult copy = engine.Instantiate(*loaded.asset);
    if (!copy) {
        errors.Add("", copy.error);
        // The copy error was added just above; passing it as `known` keeps the same text from
        // appearing twice if the engine logged it too.
        log.AddTo(errors, copy.error);
        return;
    }
    // Runs before any frame, so the check sees the objects where the template puts them, not where
    // a first update may have moved them.
    check(*copy.object, errors);
    // One frame, so that faults in the copy's first hooks are seen too; then it
    // goes.
    engine.RunFrame();
    engine.GetScene().Destroy(*copy.object);
    engine.RunFrame();
    // Read after the frame that follows Destroy, so that lines logged while the copy is removed
    // count against this template too.
    log.AddTo(errors, copy.error);
}

}  // namespace

std::string ContentError::Text() const {
    // Empty parts vanish together with their colon: with file "a.json" and no object the text is
    // "a.json: message".
    return (file.empty() ? "" : file + ": ") + (object.empty() ? "" : object + ": ") + message;
}

ContentReport ValidateContent(const std::filesystem::path& resources,
                              const RegisterComponents& registerComponents) {
    ContentReport report;
    engine::EngineSettings settings;
    settings.virtualClock = true;
    settings.resourceDirectory = resources;
    engine::Engine engine(settings);
    // Has to precede the first load, because templates can only use component types that are
    // registered.
    registerComponents(engine.GetComponentRegistry());

    const KaloGame::LevelManager& levels = KaloGame::Game::LevelManager();
    // Declared after the engine and so destroyed before it, which its destructor needs in order to
    // put the engine's screen back.
    ProfileViews views(engine);
    FileErrors framingErrors("", report.errors);
    // Done once rather than per level, with an empty file name because the fault belongs to no
    // single template.
    CheckHoleReachInView(views, framingErrors);
    const CheckCopy checkLevel = [&views](const engine::SceneObject& root, FileErrors& errors) {
        CheckLevel(root, errors);
        CheckLevelInView(root, views, errors);
    };
    // Stage numbers start at 1 and include the last one. The count goes up for failed templates
    // too, as it tells how many were checked.
    for (int level = 1; level <= KaloGame::LevelManager::kStageCount; ++level) {
        CheckTemplate(engine, levels.GetStagePath(level), checkLevel, report.errors);
        ++report.levels;
    }
    for (int theme = 1; theme <= KaloGame::LevelManager::kThemeCount; ++theme) {
        CheckTemplate(engine, KaloGame::LevelManager::GetThemePath(theme), CheckTheme, report.errors);
        ++report.themes;
    }
    FileErrors skinErrors(std::string(kSkinTablePath), report.errors);
    // Created only now, when the collectors of the template checks are gone, so their lines are
    // not charged to the skin table.
    const LogCollector log;
    report.skins = CheckSkinTable(engine.GetResources(), skinErrors);
    log.AddTo(skinErrors, "");
    return report;
}

int RunValidateContent(const std::filesystem::path& resources, const RegisterComponents& registerComponents,
                       std::ostream& out, std::ostream& errors) {
    const ContentReport report = ValidateContent(resources, registerComponents);
    if (!report.Clean()) {
        for (const ContentError& error : report.errors) {
            errors << error.Text() << "\n";
        }
        errors << "kalogame validate-content: " << report.errors.size() << " errors in "
               << engine::LoggedPath(resources) << std::endl;
        return 1;
    }
    out << "kalogame validate-content: " << engine::LoggedPath(resources) << " is valid: " << report.levels
        << " levels, " << report.themes << " themes, " << report.skins << " skins" << std::endl;
    return 0;
}

}  // namespace validator
