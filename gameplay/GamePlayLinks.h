#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
class RigidBody;
class SceneObject;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

namespace KaloGame {

class Control;
class FailScreen;
class GameScreen;
class MainScreen;
class Magnite;
class PausePanel;
class ConsentPanel;
class StageBottom;
class SuccScreen;
class TouchPad;
class UIBanner;

// What the game flow reaches in the scene: the scenery, the hole's parts and effects, the screens and the
// touch surface, the hole's movement, magnet and counter, the banner strip and the templates it copies.
// The scene's assembly fills them in before the flow wakes.
struct GamePlayLinks {
    engine::Handle<engine::Transform> StageEnvScene;
    engine::Handle<engine::MeshRenderer> PlaneRender;
    // Copied by the game screen for every pulse of the score.
    std::shared_ptr<const engine::Template> ScoreTipTemplate;
    engine::Handle<KaloGame::Control> Control;
    std::vector<engine::Handle<engine::ParticleEffect>> ResultParticles;
    // The strip at the bottom of the interface that the banner covers; the ad adapters size it.
    engine::Handle<KaloGame::UIBanner> UIBanner;
    engine::Handle<engine::RigidBody> Hole;
    engine::Handle<engine::SceneObject> HoleSkin;
    engine::Handle<engine::SpriteRenderer> HoleSkinRender;
    engine::Handle<engine::SceneObject> HoleTurbo;
    engine::Handle<engine::MeshRenderer> HolePart2;
    engine::Handle<engine::MeshRenderer> HolePart4;
    engine::Handle<engine::ParticleEffect> SuccessCircleFx;
    engine::Handle<engine::ParticleEffect> Circle2;
    engine::Handle<engine::ParticleEffect> Vortex;
    engine::Handle<KaloGame::Magnite> Magnite;
    engine::Vector2 StageCenterV2{};
    // The four screens, the pause panel over them and the touch surface, switched on and off by the flow.
    engine::Handle<KaloGame::MainScreen> MainScreen;
    engine::Handle<KaloGame::GameScreen> GameScreen;
    engine::Handle<KaloGame::SuccScreen> SuccScreen;
    engine::Handle<KaloGame::FailScreen> FailScreen;
    engine::Handle<KaloGame::PausePanel> PausePanel;
    engine::Handle<KaloGame::ConsentPanel> ConsentPanel;
    engine::Handle<KaloGame::TouchPad> TouchPad;
    // Copied in place of the success screen after the levels that offer a skin.
    std::shared_ptr<const engine::Template> SkinRewardTemplate;
    engine::Handle<KaloGame::StageBottom> StageBottom;
};

}  // namespace KaloGame
