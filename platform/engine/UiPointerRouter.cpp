/*
 * Polls the pointer at the start of a frame and turns it into press, drag, release and click calls
 * on handler components. A press hit-tests the drawn graphics, walks up the parents to pick one
 * receiver per kind of event, and keeps the drag, release and click receivers as handles. Later
 * frames deliver to those without a new hit test, except that a click needs a second one at the
 * release. Handlers may change the scene, so the order of decisions and deliveries matters
 * throughout.
 */
#include "platform/engine/UiPointerRouter.h"

#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/ComponentHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiGraphic.h"

namespace engine {

namespace {
// Counts enabled components only, so an object whose handler is disabled lets the event bubble on
// to an ancestor.
template <class Handler>
bool HasHandler(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (component->Enabled() && dynamic_cast<Handler*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

template <class Handler>
SceneObject* FindReceiver(SceneObject* element) {
    for (SceneObject* object = element; object != nullptr; object = object->Parent()) {
        if (HasHandler<Handler>(*object)) {
            return object;
        }
    }
    return nullptr;
}

template <class Handler>
void Deliver(SceneObject* receiver, void (Handler::*handle)(const PointerEvent&), const char* where,
             const PointerEvent& event) {
    if (receiver == nullptr) {
        return;
    }
    // A handler may add components or switch things off; work from a snapshot and re-check each one.
    std::vector<Handle<Component>> components;
    for (const auto& component : receiver->Components()) {
        components.emplace_back(component.get());
    }
    for (const Handle<Component>& entry : components) {
        Component* component = entry.Get();
        // The receiver may have been chosen many frames ago, and an earlier handler in this loop
        // may have switched this one off, so its state is checked at the moment of delivery.
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<Handler*>(component)) {
            try {
                (handler->*handle)(event);
            } catch (...) {
                ComponentHooks::ReportException(*component, where);
            }
        }
    }
}
}  // namespace

UiPointerRouter::UiPointerRouter(Engine& engine) : m_engine(engine) {
    m_engine.AddSystem(*this);
}

UiPointerRouter::~UiPointerRouter() {
    m_engine.RemoveSystem(*this);
}

void UiPointerRouter::OnFrameStart() {
    const Input& input = m_engine.GetInput();
    const PointerEvent event{input.PointerPosition(), input.PointerDelta()};
    const bool wentDown = input.PointerWentDown();
    const bool wentUp = input.PointerWentUp();
    // A press while one is under way means the earlier one ended this frame (Input keeps one position
    // per frame) or its release was lost; either way it is over.
    if (wentDown && m_pressing) {
        Release(event);
    }
    if (wentDown) {
        Press(event);
    } else if (m_pressing && (event.delta.x != 0.0f || event.delta.y != 0.0f)) {
        // The frame of a press sends no drag, even if the pointer moved in it.
        Drag(event);
    }
    // A tap that goes down and up within one frame is pressed above and released here. If the
    // pointer is still held after an up and a down, the up belongs to the earlier press, and the
    // new one must stay open.
    if (wentUp && !input.PointerHeld()) {
        Release(event);
    }
}

SceneObject* UiPointerRouter::HitTest(Vector2 pixels) const {
    SceneObject* topmost = nullptr;
    // Graphics come in drawing order, so each match replaces the one before it and the walk has to
    // run to the end.
    Canvas::ForEachDrawnGraphic(m_engine.GetScene(), [&](UiGraphic& graphic) {
        if (!graphic.TakesPointer()) {
            return;
        }
        const std::optional<Rect> rect = graphic.RectInPixels();
        if (rect && rect->Contains(pixels)) {
            topmost = &graphic.Object();
        }
    });
    return topmost;
}

void UiPointerRouter::Press(const PointerEvent& event) {
    SceneObject* element = HitTest(event.position);
    // The receivers are stored before the press handler runs, because that handler may move or
    // hide the element. A press over nothing still counts as under way, with null receivers that
    // Deliver skips.
    m_pressing = true;
    m_dragReceiver = FindReceiver<PointerDragHandler>(element);
    m_releaseReceiver = FindReceiver<PointerReleaseHandler>(element);
    m_clickReceiver = FindReceiver<PointerClickHandler>(element);
    Deliver(FindReceiver<PointerPressHandler>(element), &PointerPressHandler::OnPointerPress,
            "OnPointerPress", event);
}

void UiPointerRouter::Drag(const PointerEvent& event) {
    Deliver(m_dragReceiver.Get(), &PointerDragHandler::OnPointerDrag, "OnPointerDrag", event);
}

void UiPointerRouter::Release(const PointerEvent& event) {
    m_pressing = false;
    SceneObject* const clickReceiver = m_clickReceiver.Get();
    // Decided before the release handler runs, as it could move or hide the element and change the
    // hit test. Comparing receivers rather than elements means that going down on a button's label
    // and up on its icon still clicks the button.
    const bool clicked = clickReceiver != nullptr &&
                         FindReceiver<PointerClickHandler>(HitTest(event.position)) == clickReceiver;
    Deliver(m_releaseReceiver.Get(), &PointerReleaseHandler::OnPointerRelease, "OnPointerRelease", event);
    if (clicked) {
        // Read from the handle again, since the release handler has run since the pointer above
        // was taken.
        Deliver(m_clickReceiver.Get(), &PointerClickHandler::OnPointerClick, "OnPointerClick", event);
    }
    m_dragReceiver.Reset();
    m_releaseReceiver.Reset();
    m_clickReceiver.Reset();
}

}  // namespace engine
