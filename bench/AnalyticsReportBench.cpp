/*
 * Times ReadAnalyticsReport on a synthetic event log and reports its throughput. The first call of
 * MillionEventLog writes the log to the temporary folder and later calls reuse its path, so the
 * writing stays outside the timed loop. A guard object in main deletes the file after the
 * benchmarks have run.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/report/AnalyticsReport.h"

// The report over a soft launch's worth of events: one million lines like the game writes them, in
// sessions of 50 attempts, each with its ad events, both A/B groups. Reported as events per second.
namespace {

constexpr int kEvents = 1'000'000;

std::string Stamp(int64_t second, int milli) {
    char text[32];
    const int64_t day = second / 86400;
    // The day wraps after 28 so that it stays valid in the month: second 90061 falls on day 1,
    // written as 02 at 01:01:01, while day 28 is written as 01 again.
    std::snprintf(text, sizeof text, "2026-12-%02dT%02d:%02d:%02d.%03dZ", static_cast<int>(1 + day % 28),
                  static_cast<int>(second / 3600 % 24), static_cast<int>(second / 60 % 60),
                  static_cast<int>(second % 60), milli);
    return text;
}

// Writes the log once per process; its path.
const std::filesystem::path& MillionEventLog() {
    static const std::filesystem::path path = [] {
        // The process id keeps two runs at once from writing the same file.
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("kalo-report-bench-" + std::to_string(getpid()) + ".jsonl");
        std::ofstream out(file, std::ios::binary);
        int64_t second = 0;
        // Four lines an attempt and 50 attempts a session make 200 lines, so 5,000 sessions reach
        // kEvents exactly. The limit is checked only between attempts: a kEvents not divisible by
        // 4 would be overshot, and the events counter would then be off.
        for (int written = 0, session = 0; written < kEvents; ++session) {
            const std::string head = "{\"dimension\":\"" + std::string(session % 2 ? "level-a" : "level-b") +
                                     "\",\"session\":\"" + std::to_string(100000 + session) +
                                     "\",\"time\":\"";
            for (int level = 1; level <= 50 && written < kEvents; ++level, second += 40) {
                const std::string parts = "[\"game\",\"level\",\"" + std::to_string(level) + "\"]";
                out << head << Stamp(second, 0) << "\",\"kind\":\"progression\",\"parts\":" << parts
                    << ",\"status\":\"Start\"}\n";
                out << head << Stamp(second, 10)
                    << "\",\"kind\":\"ad\",\"action\":\"Request\",\"adType\":\"Interstitial\",\"network\":"
                       "\"netf\","
                       "\"placement\":\"527149830662018_527153689041352\"}\n";
                out << head << Stamp(second + 1, 700)
                    << "\",\"kind\":\"ad\",\"action\":\"Loaded\",\"adType\":\"Interstitial\",\"network\":"
                       "\"netf\","
                       "\"placement\":\"527149830662018_527153689041352\"}\n";
                // Levels 7, 14 and so on up to 49 fail: 7 of a session's 50 attempts.
                out << head << Stamp(second + 30, 0) << "\",\"kind\":\"progression\",\"parts\":" << parts
                    << ",\"status\":\"" << (level % 7 ? "Complete" : "Fail") << "\"}\n";
                written += 4;
            }
        }
        return file;
    }();
    return path;
}

void ReadMillionEvents(benchmark::State& state) {
    const std::filesystem::path& log = MillionEventLog();
    for (auto _ : state) {
        const report::AnalyticsReportResult result = report::ReadAnalyticsReport({log});
        benchmark::DoNotOptimize(result.report);
        if (!result.report || !result.report->skipped.empty()) {
            state.SkipWithError("the generated log did not read cleanly");
            return;
        }
    }
    // The library multiplies the value by the iterations and divides by the time: 4 iterations in
    // 2 s give 2 million events per second.
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(kEvents), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ReadMillionEvents)->Unit(benchmark::kMillisecond)->MinTime(2.0);

struct RemoveLog {
    ~RemoveLog() {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // end the process.
        std::error_code ignored;
        std::filesystem::remove(MillionEventLog(), ignored);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const RemoveLog removeLog;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
