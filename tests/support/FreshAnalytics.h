#pragma once

#include "analytics/Analysis.h"
#include "analytics/AnalyticsWrapper.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SocialSdk.h"

namespace testsupport {

// The process-wide analytics state (the service, the social SDK, the wrapper's and the bootstrap's
// statics), forgotten for one test and forgotten again after it.
class FreshAnalytics {
public:
    FreshAnalytics() { Reset(); }
    ~FreshAnalytics() { Reset(); }
    FreshAnalytics(const FreshAnalytics&) = delete;
    FreshAnalytics& operator=(const FreshAnalytics&) = delete;

    engine::AnalyticsService& service() const { return engine::AnalyticsService::Instance(); }
    engine::SocialSdk& sdk() const { return engine::SocialSdk::Instance(); }

    static void Reset() {
        engine::AnalyticsService::ResetForTests();
        engine::SocialSdk::ResetForTests();
        KaloGame::AnalyticsWrapper::ResetForTests();
        KaloGame::Analysis::ResetForTests();
    }
};

}  // namespace testsupport
