#include "tools/report/Figures.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/services/AnalyticsVocabulary.h"

namespace report {

namespace {

namespace status = services::analytics::status;
namespace part = services::analytics::part;
namespace ad_action = services::analytics::ad_action;
namespace ad_type = services::analytics::ad_type;

constexpr double kMillisecondsPerSecond = 1000.0;

// What one level's attempts add up to, before the spreads are taken.
struct LevelTally {
    LevelFunnel funnel;
    // A set, so a player who comes back in many sessions counts once.
    std::set<std::string> players;
    std::vector<double> winSeconds;
};

struct Tally {
    std::map<int, LevelTally> levels;
    std::set<std::string> players;
    std::vector<double> sessionSeconds;
    std::vector<double> sessionLevels;
    SkinOfferFigures skinOffer;
};

// The attempt under way in a session.
struct Attempt {
    int level = 0;
    int64_t startMs = 0;
    bool timedOut = false;
};

// Walks one session's events in order, keeping what is open between them.
class SessionWalk {
public:
    // Both are held by reference and must outlive the walk.
    SessionWalk(const SessionLog& session, Tally& tally) : m_session(session), m_tally(tally) {}

    // Meant to run once per walk: a second run would add the session's counts and samples again.
    void Run() {
        for (const LogEvent& event : m_session.events) {
            switch (event.kind) {
                case EventKind::Progression:
                    Progression(event);
                    break;
                case EventKind::Ad:
                    Ad(event);
                    break;
                case EventKind::Other:
                    break;
            }
        }
        // An attempt still open after the last event had neither an end nor a new start after it,
        // so it is a quit.
        if (m_attempt) {
            ++Funnel(m_attempt->level).quits;
        }
        m_tally.players.insert(m_session.player);
        m_tally.sessionSeconds.push_back(static_cast<double>(m_session.lastMs - m_session.firstMs) /
                                         kMillisecondsPerSecond);
        // Counts distinct levels started, so replays add nothing; a session without a start adds a
        // 0 to the sample.
        m_tally.sessionLevels.push_back(static_cast<double>(m_levels.size()));
    }

private:
    // Creates the level's row on first use. Map references survive later insertions, so a caller
    // may hold one while other levels are added.
    LevelFunnel& Funnel(int level) {
        LevelTally& tally = m_tally.levels[level];
        tally.funnel.level = level;
        return tally.funnel;
    }

    void Progression(const LogEvent& event) {
        const std::vector<std::string>& parts = event.parts;
        if (IsLevelPlay(parts)) {
            if (const std::optional<int> level = ParseLevelNumber(parts[2])) {
                LevelPlay(event, *level);
            }
        } else if (parts.size() == 3 && parts[0] == part::kContinuePage3 && parts[1] == part::kTimeout &&
                   m_attempt) {
            m_attempt->timedOut = true;
        } else if (parts.size() == 3 && parts[1] == part::kSkin && event.status == status::kComplete) {
            SkinOfferAccepted();
        } else if (parts[0] == part::kResultPage && parts[1] == part::kNextLevel) {
            // The success screen was shown, so no offer was.
            m_offer = Offer::None;
        }
    }

    // The offer takes the success screen's place and reports only its use button: it was shown when a win
    // is followed by a use or by the next level with no press of the success screen's Next in between.
    void SkinOfferAccepted() {
        SkinOfferFigures& skin = m_tally.skinOffer;
        // Only the first use after a win counts as an acceptance; after that the offer is no
        // longer Maybe.
        if (m_offer == Offer::Maybe) {
            ++skin.shown;
            ++skin.accepted;
            m_offer = Offer::Accepted;
        }
        // Set even when no offer was open, so the video's reward counts as completed though it may
        // grant nothing.
        m_videoAsked = true;
    }

    void NextLevelStarted() {
        // A win followed by a start, with neither a use nor the success screen between them,
        // counts as shown and declined.
        if (m_offer == Offer::Maybe) {
            ++m_tally.skinOffer.shown;
            ++m_tally.skinOffer.declined;
        }
        m_offer = Offer::None;
    }

    void SkinVideoRewarded() {
        ++m_tally.skinOffer.videosCompleted;
        // The skin is worn only when the offer was still open; after a cancel the video grants nothing.
        m_tally.skinOffer.granted += m_offer == Offer::Accepted ? 1 : 0;
        // Each request is spent by one reward, so later rewarded videos are not credited to the
        // offer.
        m_videoAsked = false;
    }

    void LevelPlay(const LogEvent& event, int level) {
        LevelFunnel& funnel = Funnel(level);
        const bool ended = m_attempt && m_attempt->level == level;
        if (event.status == status::kStart) {
            NextLevelStarted();
            if (m_attempt) {
                ++Funnel(m_attempt->level).resets;
            }
            ++Funnel(level).attempts;
            m_tally.levels[level].players.insert(m_session.player);
            m_levels.insert(level);
            m_attempt = Attempt{level, event.timeMs, false};
            return;
        }
        if (event.status == status::kComplete) {
            ++funnel.wins;
            m_offer = Offer::Maybe;
            if (ended) {
                m_tally.levels[level].winSeconds.push_back(
                    static_cast<double>(event.timeMs - m_attempt->startMs) / kMillisecondsPerSecond);
            }
        } else if (ended && m_attempt->timedOut) {
            ++funnel.timeouts;
        } else {
            ++funnel.failures;
        }
        if (ended) {
            m_attempt.reset();
        }
    }

    // Of the ad events only the skin offer's reward counts here; the mediation figures come from the trace.
    void Ad(const LogEvent& event) {
        if (event.action == ad_action::kRewardReceived && event.adType == ad_type::kRewardedVideo &&
            m_videoAsked) {
            SkinVideoRewarded();
        }
    }

    const SessionLog& m_session;
    Tally& m_tally;
    std::optional<Attempt> m_attempt;
    std::set<int> m_levels;
    // Whether a skin offer may be open (a level was just won), was accepted, or is not open.
    enum class Offer { None, Maybe, Accepted };
    Offer m_offer = Offer::None;
    bool m_videoAsked = false;  // a skin offer's video asked for and not yet rewarded
};

}  // namespace

std::optional<double> LevelFunnel::AttemptsPerWin() const {
    // Without a win there is no ratio, and absent differs from 0. With 3 attempts and 2 wins the
    // result is 1.5.
    if (wins == 0) {
        return std::nullopt;
    }
    return static_cast<double>(attempts) / wins;
}

Figures FigureSessions(std::span<const SessionLog* const> sessions) {
    Tally tally;
    Figures figures;
    for (const SessionLog* session : sessions) {
        SessionWalk(*session, tally).Run();
        SessionFigures& range = figures.sessions;
        range.firstMs = std::min(range.firstMs.value_or(session->firstMs), session->firstMs);
        range.lastMs = std::max(range.lastMs.value_or(session->lastMs), session->lastMs);
    }
    const auto first = tally.levels.find(1);
    const size_t firstPlayers = first != tally.levels.end() ? first->second.players.size() : 0;
    for (auto& [level, levelTally] : tally.levels) {
        LevelFunnel funnel = levelTally.funnel;
        funnel.players = static_cast<int>(levelTally.players.size());
        funnel.reached = firstPlayers == 0 ? 0.0 : static_cast<double>(funnel.players) / firstPlayers;
        funnel.winSeconds = SpreadOf(std::move(levelTally.winSeconds));
        figures.levels.push_back(funnel);
    }
    figures.sessions.sessions = static_cast<int>(sessions.size());
    figures.sessions.players = static_cast<int>(tally.players.size());
    figures.sessions.lengthSeconds = SpreadOf(std::move(tally.sessionSeconds));
    figures.sessions.levelsPerSession = SpreadOf(std::move(tally.sessionLevels));
    figures.skinOffer = tally.skinOffer;
    figures.mediation = FigureMediation(sessions);
    return figures;
}

}  // namespace report
