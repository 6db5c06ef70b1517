#pragma once

#include <iterator>
#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class SpriteRenderer;
class UiImage;
}  // namespace engine

namespace KaloGame {

class CUtils {
public:
    // True on a tablet of the iPad family: the device model, trimmed and in any letter case, starts
    // with "ipad".
    static bool IsIpad();
    static bool IsIpadModel(std::string_view model);
    // True on a phone whose sensor housing cuts into the top of the screen: the iPhone X family by model
    // name, or a screen of one of their pixel sizes (either way round).
    static bool IsNotchedPhone();

    // Timed routines that move the group's alpha to `alpha` over `duration` seconds of game time,
    // changing it in their first step and then once per frame; a duration of 0 or less sets it at
    // once. They end early if the group goes away. The two are the same: the caller picks the target.
    static engine::Routine FadeIn(engine::Handle<engine::CanvasGroup> group, float alpha, float duration);
    static engine::Routine FadeOut(engine::Handle<engine::CanvasGroup> group, float alpha, float duration);

    // The alpha of `go`'s sprite renderer and of its direct children's (not grandchildren's); nothing
    // when `go` is null.
    static void SetSpriteOpacityWithChildren(engine::SceneObject* go, float opacity);
    static void SetOpacity(engine::SpriteRenderer& spriteRenderer, float opacity);
    static void SetOpacity(engine::UiImage& image, float opacity);

    // Circular navigation of a non-empty list: after the last comes the first, before the first the last.
    template <class List, class Iterator>
    static Iterator Next(List& list, Iterator curr) {
        const Iterator next = std::next(curr);
        return next == list.end() ? Iterator(list.begin()) : next;
    }
    template <class List, class Iterator>
    static Iterator Previous(List& list, Iterator curr) {
        return curr == list.begin() ? Iterator(std::prev(list.end())) : std::prev(curr);
    }

private:
    static engine::Routine Fade(engine::Handle<engine::CanvasGroup> group, float alpha, float duration);
};

}  // namespace KaloGame
