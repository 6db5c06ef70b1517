/*
 * Pauses the game by stopping its clock, with the object's own active flag as the record of being
 * open.
 */
#include "ui/PausePanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace KaloGame {

bool PausePanel::IsOpen() const {
    return Object().ActiveSelf();
}

void PausePanel::Open() {
    // A second Open would save the stopped scale of 0 as m_resumeScale, and closing would then
    // leave the game frozen.
    if (IsOpen()) {
        return;
    }
    engine::FrameClock& time = GetEngine().Time();
    m_resumeScale = time.TimeScale();
    time.SetTimeScale(0.0f);
    Object().SetActive(true);
}

void PausePanel::Close() {
    if (!IsOpen()) {
        return;
    }
    Object().SetActive(false);
    GetEngine().Time().SetTimeScale(m_resumeScale);
}

void PausePanel::Resume() {
    Close();
}

void PausePanel::Restart() {
    // Closed first, so that onRestart runs with the time scale given back.
    Close();
    if (onRestart) {
        onRestart();
    }
}

void PausePanel::Home() {
    Close();
    if (onHome) {
        onHome();
    }
}

}  // namespace KaloGame
