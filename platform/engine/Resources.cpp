/*
 * Turns a resource path into a shared, decoded asset. TryLoad looks in the cache for the asset
 * type and on a miss calls Read, which vets the path, tries the candidate file names in order and
 * hands the bytes of the first regular file to the AssetKind specialisation for that type.
 * Material's decoder calls back into TryLoad for its sprite, so that sprite lands in the shared
 * cache too. Failures are not cached, so a path that failed is looked up on disk again next time.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/AssetDecoders.h"
#include "platform/engine/JsonValues.h"
#include "platform/engine/ParsedTemplates.h"
#include "platform/engine/Template.h"

namespace engine {

namespace {

// Any other key in a material file is an error, so a new property has to be listed here as well as
// read in Decode.
constexpr std::array<std::string_view, 2> kMaterialKeys = {"color", "texture"};

// A resource file that was found and read.
struct ResourceFile {
    std::string request;  // the path as asked for
    std::filesystem::path file;
    std::string bytes;

    std::string Display() const { return file.string(); }
};

// The primary template has no body, so loading a type without a specialisation does not compile. A
// specialisation supplies kExtensions, in the order they are tried, and Decode, which turns the
// bytes into an asset or an error.
template <class T>
struct AssetKind;

template <>
struct AssetKind<Template> {
    static constexpr std::array<std::string_view, 1> kExtensions = {".json"};
    static LoadResult<Template> Decode(Resources& /*resources*/, const ResourceFile& source) {
        return ParseTemplateOnce(source.bytes, source.Display());
    }
};

template <>
struct AssetKind<TextAsset> {
    // The order decides: if both notes.txt and notes.json exist, a request for "notes" reads
    // notes.txt.
    static constexpr std::array<std::string_view, 2> kExtensions = {".txt", ".json"};
    static LoadResult<TextAsset> Decode(Resources& /*resources*/, const ResourceFile& source) {
        return {std::make_shared<const TextAsset>(TextAsset{source.request, source.bytes}), {}};
    }
};

template <>
struct AssetKind<JsonAsset> {
    static constexpr std::array<std::string_view, 1> kExtensions = {".json"};
    static LoadResult<JsonAsset> Decode(Resources& /*resources*/, const ResourceFile& source) {
        auto asset = std::make_shared<JsonAsset>(JsonAsset{source.request, {}});
        if (auto error = ParseJson(source.bytes, asset->json)) {
            return LoadResult<JsonAsset>::Fail(FormatFault(source.Display(), {"", *error}));
        }
        return {std::move(asset), {}};
    }
};

template <>
struct AssetKind<Sprite> {
    static constexpr std::array<std::string_view, 1> kExtensions = {".png"};
    static LoadResult<Sprite> Decode(Resources& /*resources*/, const ResourceFile& source) {
        auto sprite = std::make_shared<Sprite>();
        sprite->path = source.request;
        if (auto error = DecodePng(source.bytes, *sprite)) {
            return LoadResult<Sprite>::Fail(FormatFault(source.Display(), {"", *error}));
        }
        return {std::move(sprite), {}};
    }
};

template <>
struct AssetKind<Material> {
    static constexpr std::array<std::string_view, 1> kExtensions = {".json"};
    static LoadResult<Material> Decode(Resources& resources, const ResourceFile& source) {
        // A fault pairs a JSON pointer with a message: the empty pointer stands for the whole
        // document, "/texture" for that one key.
        const auto fail = [&](const JsonFault& fault) {
            return LoadResult<Material>::Fail(FormatFault(source.Display(), fault));
        };
        nlohmann::json document;
        if (auto error = ParseJson(source.bytes, document)) {
            return fail({"", *error});
        }
        if (!document.is_object()) {
            return fail({"", ExpectedText(R"({"color": [r, g, b, a], "texture": "path"})", document)});
        }
        if (auto unknown = FindUnknownKey(document, kMaterialKeys)) {
            return fail({ChildPointer("", *unknown), "unknown key '" + *unknown + "'"});
        }
        auto material = std::make_shared<Material>();
        material->path = source.request;
        std::string texture;
        if (auto fault = ReadOptionalKey(document, "color", "", material->color)) {
            return fail(*fault);
        }
        if (auto fault = ReadOptionalKey(document, "texture", "", texture)) {
            return fail(*fault);
        }
        if (!texture.empty()) {
            // The texture path starts at the resource folder, not beside the material file. If the
            // sprite fails, the material fails with it.
            LoadResult<Sprite> sprite = resources.TryLoad<Sprite>(texture);
            if (!sprite) {
                return fail({"/texture", sprite.error});
            }
            material->texture = sprite.asset;
        }
        return {std::move(material), {}};
    }
};

template <>
struct AssetKind<AudioClip> {
    static constexpr std::array<std::string_view, 1> kExtensions = {".wav"};
    static LoadResult<AudioClip> Decode(Resources& /*resources*/, const ResourceFile& source) {
        auto clip = std::make_shared<AudioClip>();
        clip->path = source.request;
        // The name drops folder and extension: "Sounds/hit" gives "hit".
        clip->name = source.file.stem().string();
        if (auto error = DecodeWav(source.bytes, *clip)) {
            return LoadResult<AudioClip>::Fail(FormatFault(source.Display(), {"", *error}));
        }
        return {std::move(clip), {}};
    }
};

// Resource paths are relative and stay inside the folder: no absolute paths, no "..".
std::optional<std::string> RefusePath(std::string_view path) {
    if (path.empty()) {
        return std::string("resource path is empty");
    }
    bool leaves = path.front() == '/' || path.find('\0') != std::string_view::npos;
    // Checks the path one segment at a time and refuses a segment that is exactly "..": "a/../b"
    // is refused at its second segment, while "a..b" passes. The last segment ends at path.size(),
    // which moves start past the end and stops the loop.
    for (size_t start = 0; !leaves && start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        leaves = path.substr(start, slash - start) == "..";
        start = slash + 1;
    }
    if (leaves) {
        return "resource path refused, it leaves the resource folder: " + std::string(path);
    }
    return std::nullopt;
}

// Only a listed extension counts as one: "level.v2" as a TextAsset gives "level.v2.txt" and
// "level.v2.json", while "level.txt" stays the single candidate.
std::vector<std::string> Candidates(std::string_view path, std::span<const std::string_view> extensions) {
    for (const std::string_view extension : extensions) {
        if (path.ends_with(extension)) {
            return {std::string(path)};
        }
    }
    std::vector<std::string> candidates;
    for (const std::string_view extension : extensions) {
        candidates.push_back(std::string(path) + std::string(extension));
    }
    return candidates;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& bytes) {
    // Binary mode keeps the bytes as stored; line-ending translation would damage PNG and WAV
    // data.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return "could not read " + file.string();
    }
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return std::nullopt;
}

}  // namespace

Resources::Resources(std::filesystem::path folder) : m_folder(std::move(folder)) {}

template <class T>
LoadResult<T> Resources::TryLoad(std::string_view path) {
    // The map is picked by type, so a new asset type also needs its own Cache entry in the
    // m_caches tuple.
    Cache<T>& cache = std::get<Cache<T>>(m_caches);
    if (const auto cached = cache.find(std::string(path)); cached != cache.end()) {
        return {cached->second, {}};
    }
    LoadResult<T> loaded = Read<T>(path);
    if (loaded) {
        cache.emplace(std::string(path), loaded.asset);
    }
    return loaded;
}

template <class T>
LoadResult<T> Resources::Read(std::string_view path) {
    if (auto refused = RefusePath(path)) {
        return LoadResult<T>::Fail(*refused);
    }
    std::string lookedFor;
    for (const std::string& candidate : Candidates(path, AssetKind<T>::kExtensions)) {
        const std::filesystem::path file = m_folder / candidate;
        // With an error code the query does not throw; a file that cannot be queried counts as
        // absent and the next candidate is tried.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) {
            ResourceFile source{std::string(path), file, {}};
            // A file that exists but cannot be opened ends the search; later candidates do not
            // stand in for it.
            if (auto error = ReadFile(file, source.bytes)) {
                return LoadResult<T>::Fail(*error);
            }
            return AssetKind<T>::Decode(*this, source);
        }
        lookedFor += (lookedFor.empty() ? "" : " or ") + file.string();
    }
    // Reached only when no candidate was a regular file; refused, unreadable and undecodable files
    // return through Fail or Decode instead.
    return LoadResult<T>::Missing("resource not found: " + std::string(path) + " (" + lookedFor + ")");
}

// The template bodies live in this source file, so a type that other files load must be
// instantiated here or linking fails.
template LoadResult<Template> Resources::TryLoad<Template>(std::string_view);
template LoadResult<TextAsset> Resources::TryLoad<TextAsset>(std::string_view);
template LoadResult<JsonAsset> Resources::TryLoad<JsonAsset>(std::string_view);
template LoadResult<Sprite> Resources::TryLoad<Sprite>(std::string_view);
template LoadResult<Material> Resources::TryLoad<Material>(std::string_view);
template LoadResult<AudioClip> Resources::TryLoad<AudioClip>(std::string_view);

}  // namespace engine
