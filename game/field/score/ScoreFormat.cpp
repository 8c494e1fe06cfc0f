/*
 * Builds the text of score labels and estimates the share of players a score beats. Numbers become
 * digits first and are then put into templates by FillInto, which Fill wraps with a fresh string.
 * The share comes from a normal distribution built on Erf, and TopPercentText cuts it to a number
 * of decimals that grows towards 100. Nothing here keeps state between calls.
 */
#include "game/field/score/ScoreFormat.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Veltro::Granulo::ScoreFormat {

std::string Fill(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    FillInto(out, format, args);
    return out;
}

// The output is cleared before the inputs are read, so neither the format nor an argument may view
// into it. A placeholder that is empty, not all digits or beyond the arguments is copied as
// written.
void FillInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> args) {
    const std::string_view* values = args.begin();
    out.clear();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = format.substr(i + 1, close - i - 1);
                std::size_t index = 0;
                bool numeric = true;
                for (const char c : digits) {
                    if (c < '0' || c > '9') numeric = false;
                    else index = index * 10 + static_cast<std::size_t>(c - '0');
                }
                if (numeric && index < args.size()) {
                    out += values[index];
                    // The loop's own increment then steps past the closing brace. Inserted text is
                    // not scanned again, so braces inside an argument stay as they are.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
}

std::string Grouped(int value) {
    // Widened first, because the absolute value of the smallest int does not fit an int.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three: in 1234567 that is at i = 1 (six left) and i = 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string RunningScore(int value) {
    std::string out(value <= 9 ? 2 : (value <= 99 ? 1 : 0), '0');
    out += Grouped(value);
    return out;
}

// The polynomial holds for x of zero or more, so it is worked out on the absolute value and the
// sign is put back at the end.
double Erf(double x) {
    constexpr double p = 0.3275911;
    constexpr double a1 = 0.254829592, a2 = -0.284496736, a3 = 1.421413741, a4 = -1.453152027, a5 = 1.061405429;
    const double sign = x < 0.0 ? -1.0 : 1.0;
    x = std::fabs(x);
    const double t = 1.0 / (1.0 + p * x);
    const double y = 1.0 - (((((a5 * t + a4) * t) + a3) * t + a2) * t + a1) * t * std::exp(-x * x);
    return sign * y;
}

namespace {

// Share of a normal distribution at or below s; s equal to the mean gives about 0.5. The deviation
// must not be zero.
double Cumulative(double s, double mean, double std) { return 0.5 * (1.0 + Erf((s - mean) / std / std::sqrt(2.0))); }

int Decimals(double percent) {
    static constexpr std::array<std::pair<double, int>, 12> steps{{{99.99999999, 12},
                                                                   {99.9999999, 11},
                                                                   {99.999999, 10},
                                                                   {99.99999, 9},
                                                                   {99.9999, 8},
                                                                   {99.999, 7},
                                                                   {99.99, 6},
                                                                   {99.9, 5},
                                                                   {99.0, 4},
                                                                   {98.0, 3},
                                                                   {95.0, 2},
                                                                   {90.0, 1}}};
    // The first match wins, so the table must stay sorted from the highest bound down. The bounds
    // are exclusive: 99.95 gives 5 decimals, exactly 90 gives none.
    for (const auto& [above, digits] : steps) {
        if (percent > above) return digits;
    }
    return 0;
}

// Fifteen significant digits, fixed notation, no trailing zeros.
std::string General(double value) {
    const double magnitude = std::fabs(value);
    // For 97.72 the logarithm is about 1.99, so there are 2 integer digits and 13 decimals remain.
    // Values below 1 count as one digit, which also keeps zero away from the logarithm.
    const int integerDigits = magnitude >= 1.0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
    const int decimals = integerDigits >= 15 ? 0 : 15 - integerDigits;
    std::array<char, 400> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    std::string text(buffer.data());
    // Without a decimal point the trailing zeros belong to the whole number and must stay.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace

// The part of the curve below zero is taken out and the rest scaled back to 100, so a score of 0
// gives 0. With mean 50 and deviation 10, a score of 60 gives about 84.13.
double TopPlayerPercent(float score, float mean, float std) {
    const double atZero = Cumulative(0.0, mean, std);
    return (Cumulative(score, mean, std) - atZero) / (1.0 - atZero) * 100.0;
}

std::string TopPercentText(double percent) {
    const int decimals = Decimals(percent);
    const std::string text = General(percent);
    const std::size_t point = text.find('.');
    std::string out = text.substr(0, point);
    if (decimals == 0) return out;
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Cuts or pads to the exact length: with two decimals 97.7249 becomes "97.72" and 97.5 becomes
    // "97.50".
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    return out + "." + fraction;
}

}  // namespace Veltro::Granulo::ScoreFormat
