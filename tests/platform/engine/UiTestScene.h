#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiRect.h"

namespace engine {

inline ::testing::AssertionResult RectsNear(const Rect& actual, const Rect& expected) {
    constexpr float kTolerance = 1e-3f;
    const auto near = [](Vector2 a, Vector2 b) {
        return std::abs(a.x - b.x) <= kTolerance && std::abs(a.y - b.y) <= kTolerance;
    };
    if (near(actual.min, expected.min) && near(actual.max, expected.max)) {
        return ::testing::AssertionSuccess();
    }
    const auto text = [](const Rect& r) {
        return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" +
               std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + ")";
    };
    return ::testing::AssertionFailure() << "rect " << text(actual) << ", expected " << text(expected);
}

// A headless engine on a virtual clock with a 1000 x 2000 pixel screen and a canvas at one pixel per
// unit, plus helpers that build UI boxes and feed the pointer one frame at a time.
class UiTestScene : public ::testing::Test {
protected:
    static constexpr Vector2 kScreen{1000.0f, 2000.0f};

    UiTestScene() {
        engine.GetScreen().SetSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        canvasObject = &CreateCanvas("Canvas");
    }

    SceneObject& CreateCanvas(std::string name) {
        SceneObject& object = engine.GetScene().CreateObject(std::move(name));
        object.AddComponent<Canvas>().SetReferenceResolution(kScreen);
        return object;
    }

    SceneObject& CreateObject(std::string name, SceneObject& parent) {
        return engine.GetScene().CreateObject(std::move(name), &parent.GetTransform());
    }

    // A UI object whose rect is `rect` inside its parent's rect, anchored and pivoted at the lower-left.
    SceneObject& CreateBox(std::string name, SceneObject& parent, Rect rect) {
        SceneObject& object = CreateObject(std::move(name), parent);
        UiRect& uiRect = object.AddComponent<UiRect>();
        uiRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        uiRect.SetPivot({0.0f, 0.0f});
        uiRect.SetAnchoredPosition(rect.min);
        uiRect.SetSizeDelta(rect.Size());
        return object;
    }

    void PressAt(Vector2 pixels) {
        engine.GetInput().QueuePointerDown(pixels);
        engine.RunFrame();
    }
    void MoveTo(Vector2 pixels) {
        engine.GetInput().QueuePointerMove(pixels);
        engine.RunFrame();
    }
    void ReleaseAt(Vector2 pixels) {
        engine.GetInput().QueuePointerUp(pixels);
        engine.RunFrame();
    }
    void TapAt(Vector2 pixels) {
        PressAt(pixels);
        ReleaseAt(pixels);
    }

    Engine engine;
    SceneObject* canvasObject = nullptr;
};

}  // namespace engine
