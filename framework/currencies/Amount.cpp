/*
 * Compares, hashes and prints currency amounts held as doubles. Equality and ordering both go
 * through CompareTo, and the hash follows the same rules, so amounts can serve as keys in ordered
 * and hashed containers. ToString shortens large values with the suffix table, one suffix per
 * factor of 1000.
 */
#include "framework/currencies/Amount.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>

namespace Orvane::Currencies {

const std::array<std::string_view, 16> Amount::Postfixes{
    "", "k", "M", "B", "T", "P", "E", "Z", "Y", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};

namespace {

// Nearest integer, halves to the even neighbour.
double RoundEven(double v) {
    const double r = std::round(v);
    // An exact half is halved, rounded and doubled, which always gives an even number: 2.5 becomes
    // 1.25, then 1, then 2, and 3.5 becomes 1.75, then 2, then 4.
    if (std::abs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
    return r;
}

}  // namespace

std::int32_t ToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // The limits are checked before the cast, because converting an out-of-range double to an
    // integer is undefined.
    if (value <= lo) return std::numeric_limits<std::int32_t>::min();
    if (value >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

int Amount::CompareTo(const Amount& other) const {
    const bool an = std::isnan(value), bn = std::isnan(other.value);
    // Without this step every comparison with NaN would be false and the result 0, making NaN
    // equal to all numbers.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    return value < other.value ? -1 : (value > other.value ? 1 : 0);
}

int Amount::CompareTo(const std::any& other) const {
    if (!other.has_value()) return 1;
    if (const auto* a = std::any_cast<Amount>(&other)) return CompareTo(*a);
    throw std::invalid_argument("Object must be of type Amount");
}

bool Amount::Equals(const std::any& other) const {
    const auto* a = std::any_cast<Amount>(&other);
    return a && Equals(*a);
}

std::size_t Amount::GetHashCode() const {
    // Equal amounts hash alike: every NaN and both zeros.
    if (std::isnan(value)) return std::hash<double>{}(std::numeric_limits<double>::quiet_NaN());
    return std::hash<double>{}(value == 0.0 ? 0.0 : value);
}

std::string Amount::ToString() const {
    if (std::isnan(value)) return "NaN";
    // Small and negative values are cut to whole numbers, not rounded, so 999.9 prints "999".
    if (value < 1000.0) return std::to_string(ToInt(value));
    double a = value;
    std::size_t i = 0;
    // Stops past the last suffix, so infinity ends too.
    while (i < Postfixes.size() && RoundEven(a) >= 1000.0) {
        // The loop tests the rounded value, so 999600 becomes 999.6, counts as 1000 and is divided
        // once more, printing "1.00M" and not "999.60k".
        a /= 1000.0;
        ++i;
    }
    if (i >= Postfixes.size()) return "Infinity";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", RoundEven(a * 100.0) / 100.0);
    return std::string(digits) + std::string(Postfixes[i]);
}

}  // namespace Orvane::Currencies
