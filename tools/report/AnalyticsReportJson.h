#pragma once

#include <string>

namespace report {

struct AnalyticsReport;

// The report's figures as one JSON document, for other tools: "all" and "groups" (by A/B group), each with
// "levels", "sessions", "skinOffer" and "mediation"; absent figures are null. Log paths are not included.
std::string AnalyticsReportJson(const AnalyticsReport& report);

}  // namespace report
