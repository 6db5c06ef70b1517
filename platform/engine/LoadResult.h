#pragma once

#include <memory>
#include <string>

namespace engine {

// What a loader hands back: the asset, or the text of what went wrong (file, JSON pointer, value).
// Loaders never throw across layers; callers decide whether to log.
template <class T>
struct LoadResult {
    std::shared_ptr<const T> asset;
    std::string error;
    // No file was found at all, as opposed to one that could not be read or decoded.
    bool missing = false;

    explicit operator bool() const { return asset != nullptr; }
    static LoadResult Fail(std::string text) { return {nullptr, std::move(text)}; }
    static LoadResult Missing(std::string text) { return {nullptr, std::move(text), true}; }
};

}  // namespace engine
