/*
 * Builds an object's path by recursing up through its parents until one has none.
 */
#include "tools/validator/FileErrors.h"

#include "platform/engine/SceneObject.h"

namespace validator {

std::string ObjectPath(const engine::SceneObject& object) {
    return object.Parent() == nullptr ? object.Name() : ObjectPath(*object.Parent()) + "/" + object.Name();
}

}  // namespace validator
