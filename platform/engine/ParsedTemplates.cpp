/*
 * Keeps the last successfully parsed tree for each file name and hands it out again while the text
 * is identical. The lock covers only the map, not the parsing, so two threads may parse the same
 * file at once, and the later one to store replaces the entry.
 */
#include "platform/engine/ParsedTemplates.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/engine/Template.h"

namespace engine {

namespace {

struct ParsedFile {
    std::string text;
    std::shared_ptr<const Template> parsed;
};

struct ParsedStore {
    std::mutex guard;
    std::unordered_map<std::string, ParsedFile> files;
};

ParsedStore& Store() {
    static ParsedStore store;
    return store;
}

}  // namespace

LoadResult<Template> ParseTemplateOnce(std::string_view text, const std::string& file) {
    ParsedStore& store = Store();
    {
        const std::lock_guard lock(store.guard);
        if (const auto found = store.files.find(file);
            found != store.files.end() && found->second.text == text) {
            return {found->second.parsed, {}};
        }
    }
    LoadResult<Template> parsed = Template::Parse(text, file);
    if (parsed) {
        const std::lock_guard lock(store.guard);
        // Replacing an entry leaves trees already handed out alive, since their holders share
        // ownership.
        store.files.insert_or_assign(file, ParsedFile{std::string(text), parsed.asset});
    }
    return parsed;
}

}  // namespace engine
