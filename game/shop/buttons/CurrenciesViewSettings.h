#pragma once
#include <string>

namespace Veltro::Granulo {

// Replaces the first "{0}" of the format with the text.
std::string FormatOne(const std::string& format, const std::string& text);
// The amount cut to a whole number.
std::string WholeNumber(double amount);

// How ad counts and coin prices read on the shop's buttons and labels.
struct CurrenciesViewSettings {
    static constexpr const char* TypeName = "CurrenciesViewSettings";

    std::string adText = "<sprite=\"ad\" index=0> {0}";
    std::string coinText = "<sprite=\"coin\" index=0> {0}";

    std::string GetAdsViewText(int value) const { return FormatOne(adText, std::to_string(value)); }
    std::string GetCoinsViewText(double value) const { return FormatOne(coinText, WholeNumber(value)); }

    template <class V>
    void Visit(V& v) {
        v("adText", adText);
        v("coinText", coinText);
    }
};

}  // namespace Veltro::Granulo
