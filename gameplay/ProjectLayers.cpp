#include "gameplay/ProjectLayers.h"

#include "gameplay/StageLayout.h"
#include "platform/physics/LayerMatrix.h"

namespace KaloGame {

void ApplyProjectLayerMatrix(engine::LayerMatrix& layers) {
    for (int layer = 0; layer < engine::LayerMatrix::kLayerCount; ++layer) {
        layers.SetLayersCollide(StageLayout::kFallingLayer, layer, layer != StageLayout::kFloorLayer);
    }
    // The hole's parts and triggers never meet each other or the floor: the floor is there to hold what
    // rests, and testing the triggers against it and the shaft every step would be wasted work.
    layers.SetLayersCollide(StageLayout::kHoleRimLayer, StageLayout::kHoleRimLayer, false);
    layers.SetLayersCollide(StageLayout::kHoleRimLayer, StageLayout::kFloorLayer, false);
    layers.SetLayersCollide(StageLayout::kHoleRimLayer, StageLayout::kStageWallLayer, false);
}

}  // namespace KaloGame
