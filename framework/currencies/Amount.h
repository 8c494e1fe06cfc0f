#pragma once
#include <any>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Currencies {

// A quantity of a currency, kept as one double; arithmetic keeps the full result.
// Equality and ordering treat NaN as equal to itself and below every number.
struct Amount {
    static const std::array<std::string_view, 16> Postfixes;

    double value = 0.0;

    constexpr Amount() = default;
    constexpr Amount(double v) : value(v) {}
    constexpr Amount(int v) : value(v) {}
    constexpr explicit operator double() const { return value; }

    // -1, 0 or 1.
    int CompareTo(const Amount& other) const;
    // 1 for an empty value, the ordering for an Amount; any other type throws
    // std::invalid_argument "Object must be of type Amount".
    int CompareTo(const std::any& other) const;
    bool Equals(const Amount& other) const { return CompareTo(other) == 0; }
    // False for anything that is not an Amount.
    bool Equals(const std::any& other) const;
    std::size_t GetHashCode() const;

    // The compact counter text: "999", "1.50k", "1.23M", "Infinity", "NaN".
    std::string ToString() const;

    friend bool operator==(const Amount& a, const Amount& b) { return a.CompareTo(b) == 0; }
    friend std::weak_ordering operator<=>(const Amount& a, const Amount& b) {
        const int c = a.CompareTo(b);
        return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }
    friend Amount operator+(const Amount& a, const Amount& b) { return Amount(a.value + b.value); }
    friend Amount operator-(const Amount& a, const Amount& b) { return Amount(a.value - b.value); }
    friend Amount operator*(const Amount& a, const Amount& b) { return Amount(a.value * b.value); }
    friend Amount operator/(const Amount& a, const Amount& b) { return Amount(a.value / b.value); }
    Amount operator-() const { return Amount(-value); }
};

// Truncated towards zero and clamped to the 32-bit range; NaN gives 0.
std::int32_t ToInt(double value);
inline std::int32_t ToInt(const Amount& amount) { return ToInt(amount.value); }

}  // namespace Orvane::Currencies

template <>
struct std::hash<Orvane::Currencies::Amount> {
    std::size_t operator()(const Orvane::Currencies::Amount& a) const noexcept { return a.GetHashCode(); }
};
