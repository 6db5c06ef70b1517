#include "tools/report/Spread.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double kMedian = 0.5;
constexpr double kNinetieth = 0.9;

// The sample value at `quantile` by the nearest-rank rule; `sorted` is not empty.
double Quantile(const std::vector<double>& sorted, double quantile) {
    const auto rank = static_cast<size_t>(std::ceil(quantile * static_cast<double>(sorted.size())));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

}  // namespace

Spread SpreadOf(std::vector<double> sample) {
    if (sample.empty()) {
        return {};
    }
    std::sort(sample.begin(), sample.end());
    return {Quantile(sample, kMedian), Quantile(sample, kNinetieth)};
}

}  // namespace report
