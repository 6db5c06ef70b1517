#pragma once

#include "platform/engine/Input.h"

namespace engine {
class Screen;
}  // namespace engine

namespace services {

// The ads' share of the pointer, as a phone gives it: while a full-screen ad shows it takes every event
// (a press on its close button, once that is up, closes it; a press on its call to action opens the
// advertiser's page); a press on a banner opens the banner's page. Everything else is the game's.
engine::Input::PointerOverlay AdScreenPointerOverlay(const engine::Screen& screen);

}  // namespace services
