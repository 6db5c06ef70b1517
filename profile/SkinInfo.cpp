/*
 * Turns the texts of a skin row into engine assets and puts them on the hole. The row holds only
 * paths and a colour text; they are resolved through the current Engine's resources on each call,
 * so an Engine must exist by then.
 */
#include "profile/SkinInfo.h"

#include "core/HtmlColor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SpriteRenderer.h"

namespace KaloGame {

std::shared_ptr<const engine::Sprite> SkinInfo::GetSkinSprite() const {
    return engine::Engine::Current().GetResources().Load<engine::Sprite>(SkinSprite);
}

void SkinInfo::Apply(engine::SpriteRenderer& skinRender, engine::MeshRenderer& part2,
                     engine::MeshRenderer& part4, engine::ParticleEffect& succPs) const {
    engine::Resources& resources = engine::Engine::Current().GetResources();
    skinRender.SetSprite(GetSkinSprite());
    part2.SetMaterial(resources.Load<engine::Material>(HolePart2Mat));
    part4.SetMaterial(resources.Load<engine::Material>(HolePart4Mat));
    // The colour text is parsed only here, not when the table is read, so a bad one shows up when
    // the skin is put on. Sprite and materials are already set by then.
    if (const std::optional<engine::Color> color = ParseHtmlColor(SuccFxColor)) {
        succPs.SetStartColor(*color);
    } else {
        engine::Log::Warning("skin " + std::to_string(SkinId) + ": SuccFxColor \"" +
                             engine::LoggedValue(SuccFxColor) +
                             "\" is no colour; the success effect keeps its colour");
    }
}

}  // namespace KaloGame
