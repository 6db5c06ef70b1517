/*
 * Drives the privacy panel: opening it, passing on the player's answer and stepping the delete
 * button through its states. Whether it is open is just the active flag of its own object. Step
 * changes go through ShowDeleteStep, which keeps the label in line with m_deleteStep.
 */
#include "ui/ConsentPanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "platform/services/UtcTimestamp.h"

namespace KaloGame {

void ConsentPanel::Open() {
    DetailsList->SetActive(false);
    // Withdraws a deletion left half confirmed, so that one press after reopening cannot delete.
    // Done is kept, and in that step further presses do nothing.
    if (m_deleteStep == DeleteStep::Confirming) {
        ShowDeleteStep(DeleteStep::Offered);
    }
    Object().SetActive(true);
}

bool ConsentPanel::IsOpen() const {
    return Object().ActiveSelf();
}

void ConsentPanel::Accept() {
    AnswerAndClose(ConsentChoice::Accepted);
}

void ConsentPanel::Reject() {
    AnswerAndClose(ConsentChoice::Rejected);
}

void ConsentPanel::ToggleDetails() {
    DetailsList->SetActive(!DetailsList->ActiveSelf());
}

void ConsentPanel::PressDelete() {
    if (m_deleteStep == DeleteStep::Offered) {
        ShowDeleteStep(DeleteStep::Confirming);
        return;
    }
    if (m_deleteStep == DeleteStep::Confirming) {
        if (DeleteData) {
            DeleteData();
        }
        ShowDeleteStep(DeleteStep::Done);
    }
}

void ConsentPanel::ShowDeleteStep(DeleteStep step) {
    m_deleteStep = step;
    const char* text = step == DeleteStep::Offered      ? kDeleteText
                       : step == DeleteStep::Confirming ? kConfirmText
                                                        : kDeletedText;
    DeleteLabel->SetText(text);
}

void ConsentPanel::AnswerAndClose(ConsentChoice choice) {
    // The answer is recorded, with its time, before the panel is hidden.
    Consent::Instance().Answer(choice, services::UtcTimestamp(GetEngine().Time().LocalNow()));
    Object().SetActive(false);
}

}  // namespace KaloGame
