#include <gtest/gtest.h>

#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; errors still reach stderr to explain failures.
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    return RUN_ALL_TESTS();
}
