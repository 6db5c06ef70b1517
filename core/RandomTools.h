#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <ranges>
#include <span>
#include <vector>

namespace KaloGame {

// Random picks from arrays and lists (anything indexable: C arrays, std::array, std::vector). All draws
// come from one generator of its own, created at the first pick and seeded with the millisecond part
// of the local time.
class RandomTools {
public:
    // Uniform in 0 .. count - 1; 0 when count is 0 (a negative count is logged and gives 0).
    static int PickRandomIndex(int count);

    // A uniformly chosen element; a logged error and a default value when there is none.
    template <std::ranges::random_access_range R>
    static std::ranges::range_value_t<R> PickRandomOne(const R& values);

    // An element chosen by weight: the i-th with probability weights[i] / sum. All weights 0 picks the
    // first; weights beyond the last value pick the last value. Weights must not be negative.
    template <std::ranges::random_access_range R>
    static std::ranges::range_value_t<R> PickRandomOne(const R& values, std::span<const int> weights);

    // Distinct elements in random order: num_values of them when fewer than all are asked for,
    // otherwise one less than all.
    template <std::ranges::random_access_range R>
    static std::vector<std::ranges::range_value_t<R>> PickRandom(const R& values, int num_values);

private:
    // Uniform in min .. max, both included; min when max < min.
    static int64_t Draw(int64_t min, int64_t max);
    // Index of the weight the draw falls on; 0 after logging a negative weight.
    static size_t WeightedIndex(std::span<const int> weights);
    static void ReportEmpty(const char* operation);
};

template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> RandomTools::PickRandomOne(const R& values) {
    const auto count = static_cast<int64_t>(std::ranges::size(values));
    if (count == 0) {
        ReportEmpty("PickRandomOne");
        return {};
    }
    return std::ranges::begin(values)[Draw(0, count - 1)];
}

template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> RandomTools::PickRandomOne(const R& values, std::span<const int> weights) {
    const size_t count = std::ranges::size(values);
    if (count == 0) {
        ReportEmpty("PickRandomOne");
        return {};
    }
    const size_t index = std::min(WeightedIndex(weights), count - 1);
    return std::ranges::begin(values)[static_cast<std::ptrdiff_t>(index)];
}

template <std::ranges::random_access_range R>
std::vector<std::ranges::range_value_t<R>> RandomTools::PickRandom(const R& values, int num_values) {
    const auto n = static_cast<int64_t>(std::ranges::size(values));
    const int64_t count = num_values < n ? num_values : n - 1;
    std::vector<std::ranges::range_value_t<R>> picked;
    if (count <= 0) {
        return picked;
    }
    std::vector<int64_t> idx(static_cast<size_t>(n));
    std::iota(idx.begin(), idx.end(), 0);
    for (int64_t k = 0; k < count; ++k) {
        std::swap(idx[static_cast<size_t>(k)], idx[static_cast<size_t>(Draw(k, n - 1))]);
        picked.push_back(std::ranges::begin(values)[idx[static_cast<size_t>(k)]]);
    }
    return picked;
}

}  // namespace KaloGame
