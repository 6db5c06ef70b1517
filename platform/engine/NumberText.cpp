/*
 * Converts numbers to their shortest exact text and back, with one Shortest and one Parse template
 * behind the four public functions. The pair exists in two versions, chosen at compile time, so a
 * change to one needs its match in the other. Parsing either uses up the whole text or gives
 * nothing.
 */
#include "platform/engine/NumberText.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// std::to_chars and std::from_chars for floating point where the standard library has them; Emscripten's
// libc++ (Debian's 3.1.6) has only the integer ones, so there the C library's own conversions serve.
#if defined(__cpp_lib_to_chars)

template <class Number>
std::string Shortest(Number value) {
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    // to_chars writes no ending null, so result.ptr marks the length.
    return std::string(text.data(), result.ptr);
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text left over counts as failure: "1.5x" stops at the x and gives nothing.
    return error == std::errc() && end == text.data() + text.size() ? std::optional<Number>(number)
                                                                    : std::nullopt;
}

#else

template <class Number>
Number ReadBack(const char* text, char** end) {
    // A float is read by strtof, since reading a double and narrowing it could round twice.
    if constexpr (std::is_same_v<Number, float>) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

// The fewest significant digits that read back exactly.
template <class Number>
std::string Shortest(Number value) {
    std::array<char, 64> text{};
    // For 137.5 the tries are 1e+02, 1.4e+02, 138 and 137.5, and the fourth reads back equal.
    // max_digits10 digits are enough for any finite value; NaN equals nothing, so it runs through
    // them all and keeps the last text.
    for (int digits = 1; digits <= std::numeric_limits<Number>::max_digits10; ++digits) {
        std::snprintf(text.data(), text.size(), "%.*g", digits, static_cast<double>(value));
        if (ReadBack<Number>(text.data(), nullptr) == value) {
            break;
        }
    }
    return text.data();
}

// Only what from_chars reads: no leading space or plus sign, no hexadecimal.
bool LooksDecimal(std::string_view text) {
    const std::string_view rest = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    return !rest.empty() &&
           std::string_view("0123456789.iInN").find(rest.front()) != std::string_view::npos &&
           rest.find_first_of("xX") == std::string_view::npos;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    if (!LooksDecimal(text)) {
        return std::nullopt;
    }
    // strtof and strtod need a null-terminated string, which a string_view need not be.
    const std::string copy(text);
    char* end = nullptr;
    // The C functions set errno on a range error but never clear it, so an older error would be
    // taken for this one.
    errno = 0;
    const Number number = ReadBack<Number>(copy.c_str(), &end);
    return errno == 0 && end == copy.c_str() + copy.size() ? std::optional<Number>(number) : std::nullopt;
}

#endif

}  // namespace

std::string ShortestText(float value) {
    return Shortest(value);
}
std::string ShortestText(double value) {
    return Shortest(value);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace engine
