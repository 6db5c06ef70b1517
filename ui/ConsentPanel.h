#pragma once

#include "core/Consent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace KaloGame {

// The privacy panel: what ads and analytics use, "Accept" and "Reject" side by side, and "Details" with
// what each network gets. The scene starts with it open where the player's answer is needed (over the
// title, so that no level starts first); the "Privacy" entries of the title and the pause panel open it.
class ConsentPanel final : public engine::Component {
public:
    // A stored answer given on an older version of the panel's text counts as no answer.
    static constexpr int kPanelVersion = 1;

    engine::Handle<engine::SceneObject> AcceptButton;
    engine::Handle<engine::SceneObject> RejectButton;
    engine::Handle<engine::SceneObject> DetailsList;

    void Open();
    bool IsOpen() const;
    void Accept();
    void Reject();
    void ToggleDetails();

private:
    void AnswerAndClose(ConsentChoice choice);
};

}  // namespace KaloGame
