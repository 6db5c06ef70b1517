#pragma once

// Never compiled: a file of the layer check's own test, whose includes all point down.
#include "ads/Ads.h"
#include "gameplay/GamePlay.h"
