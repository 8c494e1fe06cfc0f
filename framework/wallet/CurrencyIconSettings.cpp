/*
 * Searches the icon list from the front; the returned reference lasts only while that list stays
 * unchanged.
 */
#include "framework/wallet/CurrencyIconSettings.h"

#include <stdexcept>

namespace Orvane::Wallet {

const std::string& CurrencyIconSettings::GetBy(const std::string& currency) const {
    for (const auto& entry : icons)
        if (entry.currency == currency) return entry.icon;
    throw std::out_of_range("No icon for currency " + currency);
}

}  // namespace Orvane::Wallet
