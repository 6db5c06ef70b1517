#include "ui/UiComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/TemplateFields.h"
#include "ui/ScoreTip.h"
#include "ui/UIRectLayout.h"

namespace KaloGame {

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<ScoreTip>("ScoreTip", [](ScoreTip& tip, engine::TemplateFields& fields) {
        tip.RiseSpeed = fields.Float("RiseSpeed", tip.RiseSpeed);
    });
    registry.Register<UIRectLayout>("UIRectLayout");
}

}  // namespace KaloGame
