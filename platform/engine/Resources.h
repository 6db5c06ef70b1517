#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/engine/Assets.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/LoadResult.h"
#include "platform/engine/Log.h"

namespace engine {

class Template;

// Resources by path under one folder. A path has no extension; each kind knows its own and tries
// them in order (a path that already ends in one of them is taken as it is):
//   Template ".json", JsonAsset ".json", TextAsset ".txt" then ".json", Sprite ".png",
//   Material ".json" ({"color": [r, g, b, a], "texture": "Sprite/Path"}), AudioClip ".wav".
// Every asset is loaded once and shared. Paths that would leave the folder are refused unopened.
class Resources {
public:
    explicit Resources(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return m_folder; }

    // The asset, or null after one error line naming the path and the files looked for.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path);
    // The same without logging; the result carries the error text.
    template <class T>
    LoadResult<T> TryLoad(std::string_view path);

private:
    template <class T>
    using Cache = std::unordered_map<std::string, std::shared_ptr<const T>>;

    template <class T>
    LoadResult<T> Read(std::string_view path);

    std::filesystem::path m_folder;
    std::tuple<Cache<Template>, Cache<TextAsset>, Cache<JsonAsset>, Cache<Sprite>, Cache<Material>,
               Cache<AudioClip>>
        m_caches;
};

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    LoadResult<T> result = TryLoad<T>(path);
    if (!result) {
        Log::Error(result.error);
    }
    return result.asset;
}

}  // namespace engine
