#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace Veltro::Granulo::ScoreFormat {

// "{0}", "{1}", ... replaced by the arguments; other text kept.
std::string Fill(std::string_view format, std::initializer_list<std::string_view> args);
// The same into `out`, whose storage is reused.
void FillInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> args);
// Thousands grouped by commas: 1234567 gives "1,234,567".
std::string Grouped(int value);
// At least three digits: 7 gives "007", 42 "042", 1234 "1,234".
std::string RunningScore(int value);

// Share of players in percent that a best score beats, for normally
// distributed scores above zero.
double TopPlayerPercent(float score, float mean, float std);
// Fixed notation with the decimals the share calls for: none at 90 or below,
// up to twelve near 100; digits are cut, not rounded.
std::string TopPercentText(double percent);
// The error function by Abramowitz and Stegun 7.1.26, odd in x.
double Erf(double x);

}  // namespace Veltro::Granulo::ScoreFormat
