/*
 * Feeds pointer input into the engine and checks which objects receive press, drag, release and
 * click. Recorders append each event with their object's name to one shared list, so a test sees
 * both the receiver and the order. The hit element is found first, and the event then goes to the
 * nearest enabled handler at or above it. That receiver keeps the pointer until release, and a
 * click follows if the release is over it again.
 */
#include "platform/engine/UiPointerRouter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/Log.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiImage.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Writes "<event> <object>" for every pointer event it receives.
class Recorder final : public Component,
                       public PointerPressHandler,
                       public PointerReleaseHandler,
                       public PointerDragHandler,
                       public PointerClickHandler {
public:
    explicit Recorder(Events& events) : m_events(events) {}
    void OnPointerPress(const PointerEvent& event) override { Record("press", event); }
    void OnPointerRelease(const PointerEvent& event) override { Record("release", event); }
    void OnPointerDrag(const PointerEvent& event) override { Record("drag", event); }
    void OnPointerClick(const PointerEvent& event) override { Record("click", event); }
    PointerEvent last;

private:
    // Name() is that of the object holding the recorder, so after bubbling the list shows the
    // receiver and not the element that was hit.
    void Record(const char* what, const PointerEvent& event) {
        m_events.push_back(std::string(what) + " " + Name());
        last = event;
    }
    Events& m_events;
};

class ThrowsOnPress final : public Component, public PointerPressHandler {
public:
    void OnPointerPress(const PointerEvent&) override { throw std::runtime_error("press failed"); }
};

class UiPointerRoutingTest : public UiTestScene {
protected:
    // A box with an image that takes pointers and a recorder.
    SceneObject& CreateTarget(std::string name, SceneObject& parent, Rect rect) {
        SceneObject& object = CreateBox(std::move(name), parent, rect);
        object.AddComponent<UiImage>();
        object.AddComponent<Recorder>(events);
        return object;
    }
    // Hands out the list and empties it, so each check covers just the events since the one
    // before.
    Events TakeEvents() { return std::exchange(events, {}); }

    // The tests call the router directly for hit tests alone; events reach the handlers through
    // the frames the engine runs.
    UiPointerRouter router{engine};
    Events events;
};

TEST_F(UiPointerRoutingTest, PressGoesToTheTopmostElementUnderThePointer) {
    SceneObject& back = CreateTarget("Back", *canvasObject, {{0, 0}, {400, 400}});
    SceneObject& front = CreateTarget("Front", *canvasObject, {{200, 200}, {600, 600}});
    SceneObject& overlay = CreateCanvas("Overlay");
    SceneObject& popup = CreateTarget("Popup", overlay, {{280, 280}, {320, 320}});

    // The three boxes overlap at (300, 300), and at (250, 250) just the first two do. A later
    // sibling lies above an earlier one, and the later canvas above the whole first canvas.
    EXPECT_EQ(router.HitTest({100, 100}), &back);
    EXPECT_EQ(router.HitTest({250, 250}), &front);
    EXPECT_EQ(router.HitTest({300, 300}), &popup);
    EXPECT_EQ(router.HitTest({800, 800}), nullptr);

    PressAt({250, 250});
    EXPECT_EQ(TakeEvents(), Events{"press Front"});
}

TEST_F(UiPointerRoutingTest, ElementsThatDoNotTakePointersLetThemThrough) {
    CreateTarget("Back", *canvasObject, {{0, 0}, {400, 400}});
    CreateTarget("Glass", *canvasObject, {{0, 0}, {400, 400}})
        .GetComponent<UiImage>()
        ->SetTakesPointer(false);
    SceneObject& caption = CreateTarget("Caption", *canvasObject, {{0, 0}, {400, 400}});
    caption.GetComponent<UiImage>()->SetEnabled(false);
    // All three boxes above Back hold recorders, so one that wrongly caught the tap would appear
    // by name. This one has no image or label at all, and a handler alone does not make a box
    // hittable.
    CreateBox("BareRect", *canvasObject, {{0, 0}, {400, 400}}).AddComponent<Recorder>(events);

    TapAt({100, 100});
    EXPECT_EQ(TakeEvents(), (Events{"press Back", "release Back", "click Back"}));

    // The label makes Caption hittable although its image is still disabled; one enabled graphic
    // is enough.
    caption.AddComponent<TextLabel>().SetText("OK");
    TapAt({100, 100});
    EXPECT_EQ(TakeEvents(), (Events{"press Caption", "release Caption", "click Caption"}));
}

TEST_F(UiPointerRoutingTest, EventsBubbleToTheNearestAncestorWithAnEnabledHandler) {
    canvasObject->AddComponent<Recorder>(events);
    SceneObject& panel = CreateTarget("Panel", *canvasObject, {{0, 0}, {500, 500}});
    SceneObject& row = CreateBox("Row", panel, {{0, 0}, {500, 100}});
    // The icon is hit but has no handler, and the row's is disabled, so the panel is next. The
    // canvas's recorder lies further up and must stay silent, as bubbling ends at the first match.
    row.AddComponent<Recorder>(events).SetEnabled(false);
    CreateBox("Icon", row, {{10, 10}, {50, 50}}).AddComponent<UiImage>();

    TapAt({20, 20});
    EXPECT_EQ(TakeEvents(), (Events{"press Panel", "release Panel", "click Panel"}));
}

TEST_F(UiPointerRoutingTest, DragAndReleaseGoToThePressedReceiverWhereverThePointerGoes) {
    Recorder& pressed =
        *CreateTarget("Pressed", *canvasObject, {{0, 0}, {100, 100}}).GetComponent<Recorder>();
    CreateTarget("Other", *canvasObject, {{500, 500}, {600, 600}});

    PressAt({50, 50});
    MoveTo({520, 540});
    EXPECT_EQ(pressed.last.position, Vector2(520, 540));
    // The delta counts from the press: (520 - 50, 540 - 50) = (470, 490). The pointer is over
    // Other by now, which still gets nothing.
    EXPECT_EQ(pressed.last.delta, Vector2(470, 490));
    engine.RunFrame();  // held still: no drag
    MoveTo({550, 550});
    ReleaseAt({550, 550});

    EXPECT_EQ(TakeEvents(), (Events{"press Pressed", "drag Pressed", "drag Pressed", "release Pressed"}));
    EXPECT_EQ(pressed.last.position, Vector2(550, 550));
}

TEST_F(UiPointerRoutingTest, ClickOnlyWhenReleasedOverTheReceiverThatWasPressed) {
    SceneObject& button = CreateTarget("Button", *canvasObject, {{0, 0}, {200, 100}});
    // The label covers the middle of the button and has no handler. A release on it must count as
    // one on the button, because receivers are compared and not the elements that were hit.
    CreateBox("Label", button, {{50, 25}, {150, 75}}).AddComponent<TextLabel>();
    CreateTarget("Other", *canvasObject, {{500, 500}, {600, 600}});

    // A release away from the press point first drags there.
    PressAt({10, 10});
    ReleaseAt({550, 550});  // over another element
    PressAt({10, 10});
    ReleaseAt({900, 900});  // over nothing
    EXPECT_EQ(TakeEvents(), (Events{"press Button", "drag Button", "release Button", "press Button",
                                    "drag Button", "release Button"}));

    PressAt({10, 10});
    MoveTo({900, 900});
    ReleaseAt({100, 50});  // back over the button, on its label
    EXPECT_EQ(TakeEvents(),
              (Events{"press Button", "drag Button", "drag Button", "release Button", "click Button"}));

    // Both ends of the tap are queued for a single frame, and neither may be lost. The point is
    // inside the button but beside its label.
    engine.GetInput().QueuePointerDown({190, 90});
    engine.GetInput().QueuePointerUp({190, 90});
    engine.RunFrame();
    EXPECT_EQ(TakeEvents(), (Events{"press Button", "release Button", "click Button"}));
}

TEST_F(UiPointerRoutingTest, InactiveObjectsAndDisabledCanvasesGetNothing) {
    CreateTarget("Back", *canvasObject, {{0, 0}, {400, 400}});
    SceneObject& hidden = CreateTarget("Hidden", *canvasObject, {{0, 0}, {400, 400}});
    hidden.SetActive(false);
    SceneObject& overlay = CreateCanvas("Overlay");
    CreateTarget("Popup", overlay, {{0, 0}, {400, 400}});
    overlay.GetComponent<Canvas>()->SetEnabled(false);

    PressAt({100, 100});
    // The receiver becomes inactive while it is pressed, so it gets neither the release nor the
    // click.
    canvasObject->FindChild("Back")->SetActive(false);
    ReleaseAt({100, 100});
    EXPECT_EQ(TakeEvents(), (Events{"press Back"}));
}

TEST_F(UiPointerRoutingTest, ThrowingHandlerIsLoggedAndRoutingCarriesOn) {
    const ScopedLogCapture log;
    SceneObject& box = CreateBox("Box", *canvasObject, {{0, 0}, {100, 100}});
    box.AddComponent<UiImage>();
    // Added before the recorder on the same object, so the recorded press shows that the exception
    // did not keep the event from the other handler. The log line names component type, hook and
    // object.
    box.AddComponent<ThrowsOnPress>();
    box.AddComponent<Recorder>(events);

    TapAt({50, 50});
    EXPECT_EQ(TakeEvents(), (Events{"press Box", "release Box", "click Box"}));
    EXPECT_TRUE(log->Contains("ThrowsOnPress::OnPointerPress on 'Box': press failed"));
}

TEST_F(UiPointerRoutingTest, ButtonRunsItsListenersOnClickOnlyWhileInteractable) {
    SceneObject& object = CreateBox("Play", *canvasObject, {{0, 0}, {200, 100}});
    // The button's box needs a graphic to be hit by the pointer.
    object.AddComponent<UiImage>();
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    button.AddClickListener([&clicks] { ++clicks; });

    TapAt({100, 50});
    button.SetInteractable(false);
    TapAt({100, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerRoutingTest, PointerPixelsAreConvertedWithTheCanvasScale) {
    // The box from 100 to 200 units covers pixels 200 to 400, so 410 misses and 390 hits. Taken as
    // units, 390 would miss as well and the list would stay empty.
    canvasObject->GetComponent<Canvas>()->SetReferenceResolution({500, 1000});  // two pixels per unit
    CreateTarget("Box", *canvasObject, {{100, 100}, {200, 200}});

    TapAt({410, 410});
    TapAt({390, 390});
    EXPECT_EQ(TakeEvents(), (Events{"press Box", "release Box", "click Box"}));
}

}  // namespace
}  // namespace engine
