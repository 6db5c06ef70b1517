#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable C++ name of a type, for log lines ("KaloGame::GamePlay").
std::string TypeName(const std::type_info& type);

}  // namespace engine
