/*
 * Registers the core components under the names templates use, each with a reader for its fields
 * where it has any to set. The two self-removing effects share one reader, and AutoDesactive adds
 * its own switch on top.
 */
#include "core/CoreComponents.h"

#include "core/AnimationEvent.h"
#include "core/AutoDesactive.h"
#include "core/FrameworkAutoDesactive.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/TemplateFields.h"

namespace KaloGame {

namespace {

void ReadSharedFields(AutoDesactiveBase& effect, engine::TemplateFields& fields) {
    // The current value goes in as the fallback, so the defaults stay defined in the class alone.
    effect.Delay = fields.Float("Delay", effect.Delay);
    effect.IgnoreTimeScale = fields.Bool("IgnoreTimeScale", effect.IgnoreTimeScale);
    effect.DismissByAnimEvent = fields.Bool("DismissByAnimEvent", effect.DismissByAnimEvent);
    effect.DismissWhenInvisible = fields.Bool("DismissWhenInvisible", effect.DismissWhenInvisible);
}

}  // namespace

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<AutoDesactive>(
        "AutoDesactive", [](AutoDesactive& effect, engine::TemplateFields& fields) {
            ReadSharedFields(effect, fields);
            effect.DismissByDelay = fields.Bool("DismissByDelay", effect.DismissByDelay);
        });
    // The shared reader takes the base class by reference, so it serves here without a wrapper.
    registry.Register<FrameworkAutoDesactive>("FrameworkAutoDesactive", ReadSharedFields);
    registry.Register<AnimationEvent>("AnimationEvent");
}

}  // namespace KaloGame
