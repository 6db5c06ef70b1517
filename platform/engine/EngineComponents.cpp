/*
 * Teaches the component registry to build the engine's own components from template fields.
 * RegisterEngineComponents pairs each type name with a reader, which the registry calls on a
 * component it has just added. A reader passes the component's current value as the fallback for
 * most fields and hands the result to the setter, so an absent field writes back what was already
 * there. Asset fields differ: OptionalAsset yields null when the key is absent, and that null is
 * set. The name tables at the top translate the words a template uses into enum values.
 */
#include "platform/engine/EngineComponents.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FloorOpening.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"

// Every field is optional and falls back to the component's own default, so a template only writes
// what differs; assets are given by resource path.
namespace engine {

namespace {

// The left column is what templates write, so changing a name there breaks the templates that use
// it. The size must match the rows: a larger one would leave value-initialized entries at the end,
// a smaller one would not compile.
constexpr std::array<EnumName<PrimitiveMesh>, 6> kMeshNames = {{
    {"Cube", PrimitiveMesh::Cube},
    {"Sphere", PrimitiveMesh::Sphere},
    {"Cylinder", PrimitiveMesh::Cylinder},
    {"Capsule", PrimitiveMesh::Capsule},
    {"Plane", PrimitiveMesh::Plane},
    {"Quad", PrimitiveMesh::Quad},
}};

constexpr std::array<EnumName<LightKind>, 2> kLightKindNames = {{
    {"Directional", LightKind::Directional},
    {"Point", LightKind::Point},
}};

constexpr std::array<EnumName<TextAlignment>, 9> kAlignmentNames = {{
    {"TopLeft", TextAlignment::TopLeft},
    {"Top", TextAlignment::Top},
    {"TopRight", TextAlignment::TopRight},
    {"Left", TextAlignment::Left},
    {"Center", TextAlignment::Center},
    {"Right", TextAlignment::Right},
    {"BottomLeft", TextAlignment::BottomLeft},
    {"Bottom", TextAlignment::Bottom},
    {"BottomRight", TextAlignment::BottomRight},
}};

// An asset field that may be left out: absent and null both mean none.
template <class T>
std::shared_ptr<const T> OptionalAsset(TemplateFields& fields, std::string_view key) {
    // Has is asked first so that Asset is called only for a key that is present. Callers set the
    // result unconditionally, so leaving the key out clears the asset rather than keeping the
    // current one.
    return fields.Has(key) ? fields.Asset<T>(key) : nullptr;
}

void ReadMeshRenderer(MeshRenderer& renderer, TemplateFields& fields) {
    // Passing the current mesh as the fallback keeps the default in one place, the component
    // itself.
    renderer.SetMesh(fields.Enum("mesh", kMeshNames, renderer.Mesh()));
    renderer.SetMaterial(OptionalAsset<Material>(fields, "material"));
    // Without "color" the material's colour shows through.
    if (fields.Has("color")) {
        renderer.SetColor(fields.Color("color"));
    }
    renderer.SetVisible(fields.Bool("visible", renderer.Visible()));
    renderer.SetCutByOpenings(fields.Bool("cutByOpenings", renderer.CutByOpenings()));
}

void ReadFloorOpening(FloorOpening& opening, TemplateFields& fields) {
    opening.SetRadius(fields.Float("radius", opening.Radius()));
    opening.SetDepth(fields.Float("depth", opening.Depth()));
}

void ReadSpriteRenderer(SpriteRenderer& renderer, TemplateFields& fields) {
    renderer.SetSprite(OptionalAsset<Sprite>(fields, "sprite"));
    renderer.SetColor(fields.Color("color", renderer.GetColor()));
    // SetFlip takes both axes, so each falls back separately: a template with only "flipY" passes
    // the current flipX along. The local also fixes the order of the two reads, which C++ leaves
    // open between the arguments of one call.
    const bool flipX = fields.Bool("flipX", renderer.FlipX());
    renderer.SetFlip(flipX, fields.Bool("flipY", renderer.FlipY()));
    renderer.SetPixelsPerUnit(fields.Float("pixelsPerUnit", renderer.PixelsPerUnit()));
    renderer.SetVisible(fields.Bool("visible", renderer.Visible()));
}

ParticleBurst ReadBurst(TemplateFields& fields) {
    // Braces evaluate from left to right, so "time" is read before "count". Only "time" is given a
    // fallback here, 0.
    return {fields.Float("time", 0.0f), fields.Int("count")};
}

void ReadParticleEffect(ParticleEffect& effect, TemplateFields& fields) {
    // Works on a copy and hands it over once at the end, so the effect never holds a half-read mix
    // of old and new settings.
    ParticleSettings s = effect.Settings();
    s.looping = fields.Bool("looping", s.looping);
    s.duration = fields.Float("duration", s.duration);
    s.playOnEnable = fields.Bool("playOnEnable", s.playOnEnable);
    s.startColor = fields.Color("startColor", s.startColor);
    s.startLifetime = fields.Float("startLifetime", s.startLifetime);
    s.startSpeed = fields.Float("startSpeed", s.startSpeed);
    s.startSize = fields.Float("startSize", s.startSize);
    s.emissionRate = fields.Float("emissionRate", s.emissionRate);
    s.bursts = fields.List("bursts", s.bursts, ReadBurst);
    s.maxParticles = fields.Int("maxParticles", s.maxParticles);
    // The seed is unsigned but Int reads a signed value, so it is cast both ways. Seeds above
    // 2147483647 survive the round trip: 4294967295 goes in as -1 and comes back as 4294967295,
    // and a template reaches that seed by writing -1.
    s.randomSeed = static_cast<uint32_t>(fields.Int("randomSeed", static_cast<int>(s.randomSeed)));
    effect.SetSettings(std::move(s));
}

void ReadCamera(Camera& camera, TemplateFields& fields) {
    camera.SetFieldOfView(fields.Float("fieldOfView", camera.FieldOfView()));
    const float nearClip = fields.Float("nearClip", camera.NearClip());
    // The two planes share a setter, so a template that writes only "farClip" passes the current
    // near plane along with it.
    camera.SetClipPlanes(nearClip, fields.Float("farClip", camera.FarClip()));
    camera.SetBackgroundColor(fields.Color("backgroundColor", camera.BackgroundColor()));
}

void ReadLight(Light& light, TemplateFields& fields) {
    // "type" names the component, so the light's own type goes under "kind".
    light.SetKind(fields.Enum("kind", kLightKindNames, light.Kind()));
    light.SetColor(fields.Color("color", light.GetColor()));
    light.SetIntensity(fields.Float("intensity", light.Intensity()));
    // Read for both kinds of light, not just Point.
    light.SetRange(fields.Float("range", light.Range()));
}

void ReadAudioSource(AudioSource& source, TemplateFields& fields) {
    source.SetClip(OptionalAsset<AudioClip>(fields, "clip"));
    source.SetLoop(fields.Bool("loop", source.Loop()));
    source.SetVolume(fields.Float("volume", source.Volume()));
    // Set while the copy is still being built, so the choice is in place before the first
    // OnEnable.
    source.SetPlayOnEnable(fields.Bool("playOnEnable", source.PlayOnEnable()));
}

void ReadCanvas(Canvas& canvas, TemplateFields& fields) {
    canvas.SetReferenceResolution(fields.Vector2("referenceResolution", canvas.ReferenceResolution()));
    canvas.SetMatchWidthOrHeight(fields.Float("matchWidthOrHeight", canvas.MatchWidthOrHeight()));
}

void ReadUiRect(UiRect& rect, TemplateFields& fields) {
    const Vector2 anchorMin = fields.Vector2("anchorMin", rect.AnchorMin());
    // Both anchors go through one setter; one that is not written keeps its current value.
    rect.SetAnchors(anchorMin, fields.Vector2("anchorMax", rect.AnchorMax()));
    rect.SetPivot(fields.Vector2("pivot", rect.Pivot()));
    // The fallbacks from here on are read after the anchors and pivot have been set, so they take
    // the size and position as those setters left them.
    rect.SetSizeDelta(fields.Vector2("sizeDelta", rect.SizeDelta()));
    rect.SetAnchoredPosition(fields.Vector2("anchoredPosition", rect.AnchoredPosition()));
    // Offsets are another view of size and position: written, they win over them, corner by corner.
    if (fields.Has("offsetMin")) {
        rect.SetOffsetMin(fields.Vector2("offsetMin"));
    }
    if (fields.Has("offsetMax")) {
        rect.SetOffsetMax(fields.Vector2("offsetMax"));
    }
}

// Reads the fields that labels and images share. It takes the base type, so a new kind of graphic
// can call it first and then read its own fields, as ReadTextLabel and ReadUiImage do.
void ReadGraphic(UiGraphic& graphic, TemplateFields& fields) {
    graphic.SetColor(fields.Color("color", graphic.GetColor()));
    graphic.SetTakesPointer(fields.Bool("takesPointer", graphic.TakesPointer()));
}

void ReadTextLabel(TextLabel& label, TemplateFields& fields) {
    ReadGraphic(label, fields);
    label.SetText(fields.String("text", label.Text()));
    label.SetFontSize(fields.Int("fontSize", label.FontSize()));
    label.SetAlignment(fields.Enum("alignment", kAlignmentNames, label.Alignment()));
}

void ReadUiImage(UiImage& image, TemplateFields& fields) {
    ReadGraphic(image, fields);
    image.SetSprite(OptionalAsset<Sprite>(fields, "sprite"));
    image.SetFillAmount(fields.Float("fillAmount", image.FillAmount()));
}

void ReadCanvasGroup(CanvasGroup& group, TemplateFields& fields) {
    group.SetAlpha(fields.Float("alpha", group.Alpha()));
}

// Click listeners are code; game components add them when they start.
void ReadButton(Button& button, TemplateFields& fields) {
    button.SetInteractable(fields.Bool("interactable", button.Interactable()));
}

}  // namespace

// The Engine constructor calls this before it creates the scene, so these names are taken first: a
// later registration under one of them is refused and the engine's reader stays.
void RegisterEngineComponents(ComponentRegistry& registry) {
    // The type is spelled out because it cannot be deduced from a plain function passed where a
    // std::function is expected. The string is the name templates use and is not tied to the class
    // name by the compiler, so renaming a class leaves templates working as long as the string
    // stays.
    registry.Register<MeshRenderer>("MeshRenderer", ReadMeshRenderer);
    registry.Register<SpriteRenderer>("SpriteRenderer", ReadSpriteRenderer);
    registry.Register<FloorOpening>("FloorOpening", ReadFloorOpening);
    registry.Register<ParticleEffect>("ParticleEffect", ReadParticleEffect);
    registry.Register<Camera>("Camera", ReadCamera);
    registry.Register<Light>("Light", ReadLight);
    registry.Register<AudioSource>("AudioSource", ReadAudioSource);
    registry.Register<Canvas>("Canvas", ReadCanvas);
    registry.Register<UiRect>("UiRect", ReadUiRect);
    registry.Register<TextLabel>("TextLabel", ReadTextLabel);
    registry.Register<UiImage>("UiImage", ReadUiImage);
    registry.Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
    registry.Register<Button>("Button", ReadButton);
}

}  // namespace engine
