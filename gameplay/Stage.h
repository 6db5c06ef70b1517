#pragma once

#include "platform/engine/Component.h"

namespace KaloGame {

// Marks the root of a loaded level. The swallow counter starts at CubeNum and the level's progress
// is measured against it.
class Stage final : public engine::Component {
public:
    int CubeNum = 0;

protected:
    // Kept empty by design: a stage has no behaviour of its own.
    void Start() override {}
};

}  // namespace KaloGame
