#pragma once

#include <string>
#include <typeinfo>

namespace KaloGame {

// A class's simple name, without namespaces or enclosing classes ("RateEvent").
std::string ShortTypeName(const std::type_info& type);

}  // namespace KaloGame
