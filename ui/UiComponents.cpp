/*
 * Registers the interface's components under the names that templates use for them, with a reader
 * for those that take fields from the template. The names are plain strings: a member can be
 * renamed freely, but a changed string no longer matches the templates that carry it.
 */
#include "ui/UiComponents.h"

#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "ui/ScoreTip.h"
#include "ui/SkinReward.h"
#include "ui/UIBanner.h"
#include "ui/UIRectLayout.h"

namespace KaloGame {

namespace {

void ReadSkinReward(SkinReward& offer, engine::TemplateFields& fields) {
    fields.Ref("Icon", offer.Icon);
    fields.Ref("BtnCancel", offer.BtnCancel);
    fields.Ref("NetworkFail", offer.NetworkFail);
    fields.Ref("BtnUse", offer.BtnUse);
}

}  // namespace

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<ScoreTip>("ScoreTip", [](ScoreTip& tip, engine::TemplateFields& fields) {
        // The present value goes in as the fallback, so a template without this field keeps the
        // default of 160.
        tip.RiseSpeed = fields.Float("RiseSpeed", tip.RiseSpeed);
    });
    registry.Register<UIRectLayout>("UIRectLayout");
    registry.Register<UIBanner>("UIBanner", [](UIBanner& banner, engine::TemplateFields& fields) {
        fields.Ref("rectTransform", banner.rectTransform);
    });
    registry.Register<SkinReward>("SkinReward", ReadSkinReward);
}

}  // namespace KaloGame
