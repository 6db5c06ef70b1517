#pragma once

#include <memory>
#include <string>

namespace engine {
class MeshRenderer;
class ParticleEffect;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace KaloGame {

// One row of the skin table: what the hole wears with this skin.
struct SkinInfo {
    int SkinId = 0;
    // Resource paths of the hole's sprite (also the reward offer's icon) and of the materials of the
    // hole's two mesh parts.
    std::string SkinSprite;
    std::string HolePart2Mat;
    std::string HolePart4Mat;
    // HTML colour text of the success effect, "#FFD700" for example.
    std::string SuccFxColor;

    // Rows need no preparation after loading; the catalogue still gives each the chance.
    void Init() {}
    std::shared_ptr<const engine::Sprite> GetSkinSprite() const;
    // Dresses the hole: sprite, both materials, and the success effect's start colour when SuccFxColor
    // is a colour text (otherwise that colour stays as it was, with a warning).
    void Apply(engine::SpriteRenderer& skinRender, engine::MeshRenderer& part2, engine::MeshRenderer& part4,
               engine::ParticleEffect& succPs) const;
};

}  // namespace KaloGame
