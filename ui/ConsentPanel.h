#pragma once

#include <functional>

#include "core/Consent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace KaloGame {

// The privacy panel: what ads and analytics use, "Accept" and "Reject" side by side, and "Details" with
// what each network gets. The scene starts with it open where the player's answer is needed (over the
// title, so that no level starts first); the "Privacy" entries of the title and the pause panel open it.
// "Delete my data" removes the player's data on a second press, once it reads "Really delete?", and then
// asks the player to restart the game, which then starts as on a first run.
class ConsentPanel final : public engine::Component {
public:
    // A stored answer given on an older version of the panel's text counts as no answer.
    static constexpr int kPanelVersion = 1;

    engine::Handle<engine::SceneObject> AcceptButton;
    engine::Handle<engine::SceneObject> RejectButton;
    engine::Handle<engine::SceneObject> DetailsList;
    engine::Handle<engine::SceneObject> DeleteButton;
    engine::Handle<engine::TextLabel> DeleteLabel;
    // Removes the player's data; set by whoever knows where it is kept.
    std::function<void()> DeleteData;

    static constexpr const char* kDeleteText = "Delete my data";
    static constexpr const char* kConfirmText = "Really delete?";
    static constexpr const char* kDeletedText = "Deleted. Restart the game";

    void Open();
    bool IsOpen() const;
    void Accept();
    void Reject();
    void ToggleDetails();
    // The first press asks for confirmation, the second deletes; reopening the panel asks again.
    void PressDelete();

private:
    enum class DeleteStep { Offered, Confirming, Done };

    void AnswerAndClose(ConsentChoice choice);
    void ShowDeleteStep(DeleteStep step);

    DeleteStep m_deleteStep = DeleteStep::Offered;
};

}  // namespace KaloGame
