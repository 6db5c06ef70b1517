#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace KaloGame {

// For a component that exists once and outlives scene loads, called first thing in its Awake: the first
// copy to wake publishes itself in `instance` and returns true; a later copy destroys its own object
// (at the end of the frame) and returns false, and its Awake stops there.
template <class T>
bool ClaimSingleInstance(T& self, engine::Handle<T>& instance) {
    if (instance.IsLive()) {
        self.GetEngine().GetScene().Destroy(self.Object());
        return false;
    }
    self.Object().MarkSurvivesSceneLoads();
    instance = &self;
    return true;
}

}  // namespace KaloGame
