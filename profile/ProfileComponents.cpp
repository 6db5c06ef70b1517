/*
 * Lets templates carry the skin offer: the registry ties the name "SkinReward" to the reader
 * below, which fills the component's references from the template's fields.
 */
#include "profile/ProfileComponents.h"

#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/UiImage.h"
#include "profile/SkinReward.h"

namespace KaloGame {

namespace {

// The texts are the names looked up in the template, so they must stay in step with it even when a
// member is renamed.
void ReadSkinReward(SkinReward& offer, engine::TemplateFields& fields) {
    fields.Ref("Icon", offer.Icon);
    fields.Ref("BtnCancel", offer.BtnCancel);
    fields.Ref("NetworkFail", offer.NetworkFail);
    fields.Ref("BtnUse", offer.BtnUse);
}

}  // namespace

void RegisterProfileComponents(engine::ComponentRegistry& registry) {
    registry.Register<SkinReward>("SkinReward", ReadSkinReward);
}

}  // namespace KaloGame
