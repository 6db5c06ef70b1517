#pragma once

namespace engine {

// The ALSA library, which SDL loads for sound, prints its own errors on stderr ("ALSA lib ..."), eight
// of them on a machine without a sound card. This sends them to the game log at info level instead,
// where the log file keeps them and the terminal leaves them out: the game's own one line about the
// missing device says what matters. Safe to call again; does nothing where the library is not there.
void RouteAlsaErrorsToLog();

}  // namespace engine
