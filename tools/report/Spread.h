#pragma once

#include <optional>
#include <vector>

namespace report {

// Median and 90th percentile of a sample; absent when there is none.
struct Spread {
    std::optional<double> median;
    std::optional<double> p90;
};
Spread SpreadOf(std::vector<double> sample);

}  // namespace report
