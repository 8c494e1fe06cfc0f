/*
 * Fills numbers into the text formats of the shop's labels and buttons.
 */
#include "game/shop/buttons/CurrenciesViewSettings.h"

#include "framework/currencies/Amount.h"

namespace Veltro::Granulo {

std::string FormatOne(const std::string& format, const std::string& text) {
    std::string out = format;
    // A format without the placeholder comes back unchanged; 3 is the length of "{0}".
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, text);
    return out;
}

std::string WholeNumber(double amount) { return std::to_string(Orvane::Currencies::ToInt(amount)); }

}  // namespace Veltro::Granulo
