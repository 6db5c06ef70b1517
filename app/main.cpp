/*
 * Runs the engine for a single frame, then exits with status 0.
 */
#include "platform/engine/Engine.h"

int main() {
    engine::Engine engine;
    engine.RunFrames(1);
    return 0;
}
