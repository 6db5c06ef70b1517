#include "ui/ConsentPanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/UtcTimestamp.h"

namespace KaloGame {

void ConsentPanel::Open() {
    DetailsList->SetActive(false);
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

void ConsentPanel::AnswerAndClose(ConsentChoice choice) {
    Consent::Instance().Answer(choice, services::UtcTimestamp(GetEngine().Time().LocalNow()));
    Object().SetActive(false);
}

}  // namespace KaloGame
