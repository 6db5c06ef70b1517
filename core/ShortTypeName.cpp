/*
 * Keeps what follows the last "::", or the whole name if there is none: "A::B" gives "B".
 */
#include "core/ShortTypeName.h"

#include "platform/engine/TypeName.h"

namespace KaloGame {

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = engine::TypeName(type);
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace KaloGame
