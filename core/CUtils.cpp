/*
 * Answers questions about the device and changes the opacity of UI groups, sprites and images. The
 * device checks read the current engine's screen. Both public fades run the same coroutine, which
 * advances once per frame and holds the group by handle, so that it can notice when the group is
 * gone.
 */
#include "core/CUtils.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiImage.h"

namespace KaloGame {

namespace {

constexpr std::string_view kIpadPrefix = "ipad";

bool IsSpace(char c) {
    // The cast matters because std::isspace is undefined for negative char values; the
    // lower-casing below does the same.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

template <class Graphic>
void SetAlpha(Graphic& graphic, float opacity) {
    engine::Color color = graphic.GetColor();
    color.a = opacity;
    graphic.SetColor(color);
}

}  // namespace

bool CUtils::IsIpad() {
    return engine::Engine::HasCurrent() && IsIpadModel(engine::Engine::Current().GetScreen().DeviceModel());
}

// Only leading spaces are dropped, which is enough for a prefix test: " iPad8,1" becomes "ipad8,1"
// and matches.
bool CUtils::IsIpadModel(std::string_view model) {
    const auto first = std::find_if_not(model.begin(), model.end(), IsSpace);
    std::string trimmed(first, model.end());
    std::transform(trimmed.begin(), trimmed.end(), trimmed.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return trimmed.starts_with(kIpadPrefix);
}

// Needs a current engine, unlike IsIpad, which returns false without one.
bool CUtils::IsNotchedPhone() {
    const engine::Screen& screen = engine::Engine::Current().GetScreen();
    const std::string& model = screen.DeviceModel();
    if (model.starts_with("iPhone10") || model.starts_with("iPhone11")) {
        return true;
    }
    const int width = screen.Width();
    const int height = screen.Height();
    return (width == 2436 && height == 1125) || (width == 1125 && height == 2436) ||
           (width == 720 && height == 1560) || (width == 1560 && height == 720);
}

engine::Routine CUtils::FadeIn(engine::Handle<engine::CanvasGroup> group, float alpha, float duration) {
    return Fade(group, alpha, duration);
}

engine::Routine CUtils::FadeOut(engine::Handle<engine::CanvasGroup> group, float alpha, float duration) {
    return Fade(group, alpha, duration);
}

engine::Routine CUtils::Fade(engine::Handle<engine::CanvasGroup> group, float alpha, float duration) {
    if (!group) {
        co_return;
    }
    const float start = group->Alpha();
    float t = 0.0f;
    while (t < duration) {
        t += group->GetEngine().Time().DeltaTime();
        // The value is worked out from the start rather than added up: going from 1 to 0 over 0.5
        // seconds, a first frame of 0.1 gives 0.8. The clamp stops a long last frame from
        // overshooting.
        group->SetAlpha(start + (alpha - start) * std::clamp(t / duration, 0.0f, 1.0f));
        co_await engine::EndOfFrame{};
        // The group may have been destroyed while the routine was suspended, so the handle is
        // checked again before its next use.
        if (!group) {
            co_return;
        }
    }
    group->SetAlpha(alpha);
}

void CUtils::SetSpriteOpacityWithChildren(engine::SceneObject* go, float opacity) {
    if (go == nullptr) {
        return;
    }
    if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) {
        SetOpacity(*renderer, opacity);
    }
    for (const std::unique_ptr<engine::SceneObject>& child : go->Children()) {
        if (auto* renderer = child->GetComponent<engine::SpriteRenderer>()) {
            SetOpacity(*renderer, opacity);
        }
    }
}

void CUtils::SetOpacity(engine::SpriteRenderer& spriteRenderer, float opacity) {
    SetAlpha(spriteRenderer, opacity);
}

void CUtils::SetOpacity(engine::UiImage& image, float opacity) {
    SetAlpha(image, opacity);
}

}  // namespace KaloGame
