#pragma once

// Never compiled: a file of the layer check's own test, which includes a layer above its own.
#include "ads/AdType.h"
#include "gameplay/GamePlay.h"
#include "platform/engine/Component.h"
