/*
 * Checks the table that says which of 32 layers collide, using the matrix alone without a physics
 * world. Pairs are switched through SetLayersCollide and read back one by one or as a 32-bit mask
 * per layer, and the two views must agree. The engine fixture supplies the log that range errors
 * are written to.
 */
#include <gtest/gtest.h>

#include "platform/physics/LayerMatrix.h"
#include "support/EngineFixture.h"

namespace {

using engine::LayerMatrix;

class LayerMatrixTest : public testsupport::EngineTest {};

TEST_F(LayerMatrixTest, EveryPairMeetsByDefault) {
    const LayerMatrix matrix;
    for (int a = 0; a < LayerMatrix::kLayerCount; ++a) {
        // Bit b of the mask stands for layer b, so 32 set bits mean that the layer meets all
        // layers, itself included.
        EXPECT_EQ(matrix.CollisionMask(a), ~uint32_t{0}) << a;
    }
}

TEST_F(LayerMatrixTest, SeparatingTwoLayersBlocksThatPairBothWaysAndNothingElse) {
    LayerMatrix matrix;
    matrix.SetLayersCollide(3, 31, false);

    EXPECT_FALSE(matrix.LayersCollide(3, 31));
    EXPECT_FALSE(matrix.LayersCollide(31, 3));
    EXPECT_TRUE(matrix.LayersCollide(3, 3));
    EXPECT_TRUE(matrix.LayersCollide(31, 0));
    EXPECT_EQ(matrix.CollisionMask(3), ~(uint32_t{1} << 31));
    EXPECT_EQ(matrix.CollisionMask(31), ~(uint32_t{1} << 3));
}

TEST_F(LayerMatrixTest, ALayerCanStopMeetingItself) {
    LayerMatrix matrix;
    matrix.SetLayersCollide(5, 5, false);

    EXPECT_FALSE(matrix.LayersCollide(5, 5));
    EXPECT_TRUE(matrix.LayersCollide(5, 4));
}

TEST_F(LayerMatrixTest, JoiningAgainRestoresThePair) {
    LayerMatrix matrix;
    matrix.SetLayersCollide(0, 9, false);
    // The pair is named in the opposite order on purpose: joining 9 and 0 must undo separating 0
    // and 9.
    matrix.SetLayersCollide(9, 0, true);

    EXPECT_EQ(matrix, LayerMatrix());
}

TEST_F(LayerMatrixTest, LayerOutsideTheRangeIsLoggedAndChangesNothing) {
    LayerMatrix matrix;
    matrix.SetLayersCollide(2, 32, false);
    matrix.SetLayersCollide(-1, 2, false);

    EXPECT_EQ(matrix, LayerMatrix());
    EXPECT_TRUE(log->Contains("LayerMatrix::SetLayersCollide: layer 32 is outside 0 to 31"));
    EXPECT_TRUE(log->Contains("LayerMatrix::SetLayersCollide: layer -1 is outside 0 to 31"));
    // Reads outside the range answer that nothing collides, unlike the default for valid layers.
    EXPECT_FALSE(matrix.LayersCollide(40, 1));
    EXPECT_EQ(matrix.CollisionMask(40), 0u);
}

}  // namespace
