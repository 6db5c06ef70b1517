/*
 * Once, on waking, takes kNotchOffset off the top offset of a panel whose right anchor is exactly
 * 1, on notched phones only.
 */
#include "ui/UIRectLayout.h"

#include "core/CUtils.h"
#include "platform/engine/UiRect.h"

namespace KaloGame {

void UIRectLayout::Awake() {
    if (!CUtils::IsNotchedPhone()) {
        return;
    }
    auto* rect = GetComponent<engine::UiRect>();
    if (rect == nullptr || rect->AnchorMax().x != 1.0f) {
        return;
    }
    const engine::Vector2 offsetMax = rect->OffsetMax();
    rect->SetOffsetMax({offsetMax.x, offsetMax.y - kNotchOffset});
}

}  // namespace KaloGame
