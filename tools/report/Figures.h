#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/report/EventLog.h"
#include "tools/report/MediationFigures.h"
#include "tools/report/Spread.h"

namespace report {

// Attempts of one level and how each ended.
struct LevelFunnel {
    int level = 0;
    int attempts = 0;
    int wins = 0;
    int failures = 0;      // a bomb, or any loss not marked as the time limit
    int timeouts = 0;      // lost at the time limit (the autopilot's give-up)
    int resets = 0;        // abandoned: the level was started again before it ended
    int quits = 0;         // abandoned: the session ended mid-level
    int players = 0;       // players who started it
    double reached = 0.0;  // players / players who started level 1
    Spread winSeconds;     // start to completion of the won attempts
    std::optional<double> AttemptsPerWin() const;
};

struct SessionFigures {
    int sessions = 0;
    int players = 0;
    std::optional<int64_t> firstMs;  // the date range the logs cover
    std::optional<int64_t> lastMs;
    Spread lengthSeconds;
    Spread levelsPerSession;  // attempts started per session
};

// The skin offer after a win: shown, its video asked for or declined, the video watched to its reward,
// and the skin worn (the offer still open when the reward came).
struct SkinOfferFigures {
    int shown = 0;
    int accepted = 0;
    int videosCompleted = 0;
    int granted = 0;
    int declined = 0;
};

struct Figures {
    std::vector<LevelFunnel> levels;  // by level number
    SessionFigures sessions;
    SkinOfferFigures skinOffer;
    MediationFigures mediation;
};

// Everything the report shows, figured over these sessions.
Figures FigureSessions(std::span<const SessionLog* const> sessions);

}  // namespace report
