#include "gameplay/ProjectLayers.h"

#include "gameplay/StageLayout.h"
#include "platform/physics/LayerMatrix.h"

namespace KaloGame {

void ApplyProjectLayerMatrix(engine::LayerMatrix& layers) {
    for (int layer = 0; layer < engine::LayerMatrix::kLayerCount; ++layer) {
        layers.SetLayersCollide(StageLayout::kFallingLayer, layer, layer != StageLayout::kFloorLayer);
    }
}

}  // namespace KaloGame
